#pragma once
// Where the test and benchmark programs show their windows: headless, on an
// offscreen desktop of 1280 x 1024 as the window tests' X server is (the platform's
// own 800 x 600 would be too small for the game's windows at their places), unless
// a platform is asked for, and at zoom 1 whatever the desktop asks for, as the tests
// check the 1x layout pixel by pixel. Call before the QApplication is made.
namespace testsupport {

void useTestPlatform();

}  // namespace testsupport
