// The shared headless fixture lives beside this file.
