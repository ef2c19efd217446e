// Refreshing the canvas's skins and layouts: the areas resolve against the editor's application
// object (1), are marked changed, and the index the editor held before comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/library.h"
#include "editor/model/app_edit.h"
#include "kestro/bframe.h"

namespace {

// Records the current application index at each rebind and each change mark.
class AreaProbe : public KESTRO_BFRAME {
public:
    std::vector<std::string> log;
    void UpdateSkin() override { log.push_back("skin@" + Index()); }
    void UpdateLayout() override { log.push_back("layout@" + Index()); }
    void SetIsTransform(int t) override {
        log.push_back("changed" + std::to_string(t) + "@" + Index());
        KESTRO_BFRAME::SetIsTransform(t);
    }

private:
    static std::string Index() { return std::to_string(KESTRO_GetCurrentAppIndex()); }
};

} // namespace

TEST(EditAppRefresh, TheEditorsObjectIsCurrentForTheRefreshAndTheIndexComesBack) {
    struct Case {
        const char* name;
        void (*refresh)(KESTRO_FRAME*, KESTRO_FRAME*);
        const char* step;
    };
    const Case cases[] = {{"skins", Edit_RefreshSkins, "skin@1"},
                          {"layouts", Edit_RefreshLayouts, "layout@1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor's usual state (0), and a refresh inside a scope that holds another index.
        for (int before : {0, 2}) {
            KESTRO_CurrentAppGuard held(before);
            AreaProbe forms, layouts;
            c.refresh(&forms, &layouts);
            for (AreaProbe* area : {&forms, &layouts}) {
                ASSERT_EQ(area->log.size(), 2u);
                EXPECT_EQ(area->log[0], c.step);
                EXPECT_EQ(area->log[1], "changed1@1");
            }
            EXPECT_EQ(KESTRO_GetCurrentAppIndex(), before);
            // A missing area is skipped.
            AreaProbe only;
            c.refresh(nullptr, &only);
            c.refresh(&only, nullptr);
            EXPECT_EQ(only.log.size(), 4u);
            EXPECT_EQ(KESTRO_GetCurrentAppIndex(), before);
        }
    }
}
