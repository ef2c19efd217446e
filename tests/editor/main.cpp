// The editor's tests run its build of the engine: the editor profile is set before anything else,
// as the editor sets it before KESTRO_Init. A test that needs the library's behaviour holds a
// KESTRO_ProfileGuard(false) for its duration.
#include <gtest/gtest.h>

#include "core/profile.h"

int main(int argc, char** argv) {
    KESTRO_SetEditorProfile(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
