// The game executable: a window at 60 frames a second, or headless offscreen.
//   isles [--headless] [--data DIR] [--content DIR] [--size WxH] [--scene NAME] [--config JSON]
//         [--script FILE] [--frames N] [--shot FILE.png] [--list-entities] [--verbose]
//         [--device FILE] [--clock "YYYY-MM-DD HH:MM:SS"] [--renderer auto|software|accelerated]
#include "app/Game.h"

int main(int argc, char** argv) { return isles::RunGame(argc, argv); }
