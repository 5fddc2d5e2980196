#include "game/services/consent.h"

#include <gtest/gtest.h>

#include "engine/shapes.h"
#include "game/services/links.h"
#include "platform/url_opener.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A level with a popup open, the privacy button and a link beside each other under it, and the
// hidden consent panel.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GetUrlOpener().SetLauncher(nullptr);
        platform::GetUrlOpener().ClearOpened();
        g_.Load("Level3", [&](engine::World& w) {
            testing::AddLevelChrome(w);
            w.NewObject("Popup")->SetTag("Popup");
            panel_ = w.NewObject("ConsentPanel");
            panel_->SetActive(false);
            engine::Object* button = w.NewObject("Privacy");
            button->SetLocalPosition(kButton);
            button->AddComponent<engine::BoxShape>()->size = {4, 2};
            button->AddComponent<GDPRButton>()->GdprPanel = panel_;
            engine::Object* link = w.NewObject("Link");
            link->SetLocalPosition(kLink);
            link->AddComponent<engine::BoxShape>()->size = {4, 2};
            link->AddComponent<OpenUrlObject>()->url = kUrl;
        });
        g_.Frame();
    }
    size_t Opened() const { return platform::GetUrlOpener().Opened().size(); }

    static constexpr engine::Vec2 kButton{-4, -6}, kLink{4, -6};
    static constexpr const char* kUrl = "https://example.org/privacy";
    GameWorld g_;
    engine::Object* panel_ = nullptr;
};

TEST_F(ConsentTest, APressOnEachOpensItsOwnThingOverAnOpenPopup) {
    ASSERT_FALSE(GameManager::instance->Interactable());  // the popup holds the level's pieces
    const struct {
        engine::Vec2 at;
        bool panel;
        size_t opened;
    } cases[] = {
        {{0, 0}, false, 0},       // on neither
        {{-2.1f, -6}, true, 0},   // the button's edge
        {{-4, -7.1f}, false, 0},  // just below it
        {{4, -6}, false, 1},      // the link
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        panel_->SetActive(false);
        platform::GetUrlOpener().ClearOpened();
        g_.TapAt(c.at);
        EXPECT_EQ(panel_->ActiveSelf(), c.panel);
        EXPECT_EQ(Opened(), c.opened);
    }
    EXPECT_EQ(platform::GetUrlOpener().Opened().back(), kUrl);
}

// Only the frame the pointer goes down counts: a held press neither reopens a closed panel nor
// opens the page again.
TEST_F(ConsentTest, HoldingThePointerDoesNotRepeat) {
    for (engine::Vec2 at : {kButton, kLink}) {
        engine::Vec2 screen = g_.world.MainCamera()->WorldToScreenPoint(at);
        g_.world.input().PressPointer(screen);
        g_.Frame();
        panel_->SetActive(false);
        g_.Frames(30);
        g_.world.input().ReleasePointer(screen);
        g_.Frame();
    }
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_EQ(Opened(), 1u);
}

}  // namespace
}  // namespace game
