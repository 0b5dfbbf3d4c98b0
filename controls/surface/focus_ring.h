#pragma once
// Shows which control has the keyboard focus while the pupil uses the keyboard: a
// ring of a black and a white line just outside the control, so that one of them
// stands out at least 4.5 : 1 from whatever lies beneath. It is a widget of its
// own over the window, never painted into a control, and it shows only after a
// key that moves the focus (Tab, the arrows, F10) and goes at the next mouse
// press: a pupil with a mouse sees every window as before. The grids a pupil
// clicks show their own keyboard cursor instead.
namespace surface {

void installFocusRing();

}  // namespace surface
