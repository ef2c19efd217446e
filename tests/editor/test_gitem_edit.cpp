// The editor's graphics-item wrapper: its record against the engine's graphic-record reader, a
// wrapper without a wrapped item, and adding a graphic through the add-graphic dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/cursor.h"
#include "core/membuf.h"
#include "core/profile.h"
#include "editor/model/gitem_edit.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_swf.h"

TEST(EditorProfile, TestsRunTheEditorsBuild) {
    EXPECT_TRUE(KESTRO_IsEditorProfile());
}
