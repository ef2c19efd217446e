// QVXUI_AFRAME_EDIT: an animation object, the designer's picture of where a frame goes when a
// page's transition runs. It is a child of the editable frame it animates and shares that
// frame's control (as a mirror), so it shows as a ghost of the frame at its own transform. Its
// position, rotation, scale and colour transform are the targets of the move, rotate, scale and
// alpha animations that the page's action stream starts.
//
// AFRAME_DEFAULTS holds the values a new animation object and its dialog start from.
#pragma once

#include <cstdint>

#include "editor/model/frame_edit.h"

class KESTRO_BFRAME_EDIT;

struct AFRAME_DEFAULTS {
    int32_t reuse = 0;
    int32_t fromTo = 0;
    int32_t wait = 0;       // ms
    int32_t duration = 500; // ms
    int32_t skipMove = 0, skipRotate = 0, skipScale = 0, skipAlpha = 0;
    int32_t angle = 0;   // degrees
    int32_t alpha = 100; // percent
    float scaleX = 1.0f, scaleY = 1.0f;
    // move, rotate, scale, alpha
    int32_t type[4] = {0, 0, 0, 0};
    int32_t ease[4] = {1, 1, 1, 1};
};

// Part indexes of the type and ease arrays.
enum : int { EDIT_PART_MOVE = 0, EDIT_PART_ROTATE = 1, EDIT_PART_SCALE = 2, EDIT_PART_ALPHA = 3 };

// Back to the reset values (reuse is kept).
void Edit_ResetAnimDefaults();
// The editor's record, for reading and writing.
AFRAME_DEFAULTS* Edit_GetAnimDefaults();

class QVXUI_AFRAME_EDIT : public KESTRO_FRAME_EDIT {
public:
    int32_t reuse = 0;  // 1: the run reuses an animation of the same name
    int32_t fromTo = 0; // 1: from the animated frame's values to the object's
    int32_t wait = 0;   // ms
    int32_t scaleOriginSet = 0;
    int32_t rotateOriginSet = 0;
    int32_t scaleOriginX = 0, scaleOriginY = 0;
    int32_t rotateOriginX = 0, rotateOriginY = 0;
    int32_t duration = 500; // ms
    int32_t skipMove = 0, skipRotate = 0, skipScale = 0, skipAlpha = 0;
    int16_t reserved[5] = {};
    // move, rotate, scale, alpha
    int32_t type[4] = {0, 0, 0, 0};
    int32_t ease[4] = {1, 1, 1, 1};

    QVXUI_AFRAME_EDIT();

    void SetIsTransform(int t) override;
    // Its own animations only: the shared control is updated once, by the frame it animates.
    void Update() override;
    // Animation objects take no pointer input.
    int OnLButtonUP(int px, int py, int mode) override;
    int OnMouseMove(int px, int py, int mode) override;
    int OnLButtonDown(int px, int py, int mode) override;
    int OnRButtonUP(int px, int py, int mode) override;
    int OnRButtonDown(int px, int py, int mode) override;
    void compute_matrix() override;
    void CalRectInfo() override;
    // The target record of block 2 of a page's action stream.
    void WriteRuntime(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) override;
    // 1 when the point lies in its frame rectangle; opens nothing itself.
    int OnEdit(int x, int y) override;
    QVXUI_AFRAME_EDIT* AsAnimationObject() override { return this; }
    // Its frame record ends after the receiver paths.
    void WriteRecordKind(KESTRO_MEMBUF*) override {}

    // The animation-object record (work files and .eani). With a source frame the position,
    // rotation and scale are stored relative to it and the name without "_IMA_<source>".
    void SaveRecord(KESTRO_MEMBUF* stream, KESTRO_BFRAME* owner, KESTRO_FRAME_EDIT* source);
    // Reads it; with a target the stored differences are applied to the target's values and
    // the name is read. False when the record does not read.
    bool LoadRecord(KESTRO_CURSOR& cur, KESTRO_BFRAME* owner, KESTRO_FRAME_EDIT* target);
};

// The object the transform tool makes on a Shift-drag: "<name>ai", reuse 1, the frame's
// transform and the defaults' timing and curves.
QVXUI_AFRAME_EDIT* Edit_CreateAnimationObject(KESTRO_FRAME_EDIT* frame);
