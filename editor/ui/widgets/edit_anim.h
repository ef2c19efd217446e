// Named animations that the editor's widgets and panels play on their frames: each helper finds
// the owner's animation of that name, or creates it once (ease-out of the kind's curve), and
// restarts it with new values. Small frame helpers that the panels share sit here too.
#pragma once

class KESTRO_BFRAME;
class KESTRO_EditBox;
class KESTRO_FRAME;
class KESTRO_RESIZE_ANIM;

// Easing curve codes of the helpers.
constexpr int EDIT_EASE_CUBIC = 2;
constexpr int EDIT_EASE_SINE = 5;
constexpr int EDIT_EASE_BACK = 9;

// Each returns 1 when the animation was started, 0 when the owner holds an animation of that
// name of another kind (it is left alone) or a frame is missing.
int Edit_PlayScaleAnim(const char* name, KESTRO_BFRAME* owner, int ms, int waitMs, float sx,
                       float sy, KESTRO_FRAME* target, int easing, int finishDelete);
KESTRO_RESIZE_ANIM* Edit_PlayResizeAnim(const char* name, KESTRO_BFRAME* owner, int ms, int waitMs,
                                        int w, int h, KESTRO_FRAME* target, int finishDelete);
int Edit_PlayAlphaAnim(const char* name, KESTRO_BFRAME* owner, int ms, int waitMs, int alpha,
                       KESTRO_FRAME* target, int finishDelete);
int Edit_PlayMoveAnim(const char* name, KESTRO_BFRAME* owner, int ms, int waitMs, int x, int y,
                      KESTRO_FRAME* target, int finishDelete, int endMsg);
// Ends the owner's animation of that name; jumpToEnd first puts its target at the end value.
void Edit_StopAnim(KESTRO_BFRAME* owner, const char* name, int jumpToEnd);

// A point in pixels through the frame's world matrix, in place.
void Edit_TransformPoint(double& x, double& y, KESTRO_FRAME* frame);
// The rows of canvas pixels the frame covered when it was last drawn: its corners' least and
// greatest y.
void Edit_CanvasSpan(KESTRO_FRAME* frame, int& top, int& bottom);
// The skin as the frame's item, stretched to the frame in nine cells (grid 15, 15, 20, 20).
void Edit_SetScale9Skin(void* skin, KESTRO_FRAME* frame);
int Edit_FrameNameIs(KESTRO_FRAME* frame, const char* name);
int Edit_StrEqual(const char* a, const char* b);
// The edit box's text as "%f" reads it, whatever the user's locale; 0 without text.
float Edit_ReadFloat(KESTRO_EditBox* box);
