#pragma once
// Command line, start-up and the frame loop of the game executable.
namespace isles {

int RunGame(int argc, char** argv);

} // namespace isles
