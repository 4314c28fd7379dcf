// The dog-rescue stand-in scene from its content file: it says the game is coming, in the
// player's language, and its back button returns to the game scene.
#include <gtest/gtest.h>

#include "platform/content/scene_file.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sdl_render_device.h"
#include "platform/ui/text.h"
#include "support/screen_home_fixture.h"
#include "screens/dog_rescue_placeholder.h"
#include "screens/screen_home.h"
#include "screens/screen_load.h"

namespace tw {
namespace {

// Walks from home to the dog-rescue scene and back, once in English and once in Hindi. Before
// booting, the engine gets two scenes: a bare one named game, whose builder just raises a flag,
// and the one read from its JSON file. Taps then do the switching, and the test checks the active
// scene's name, the message and the flag.
TEST(DogRescue, TheHomeButtonLeadsToTheComingSoonSceneAndBackLeadsToTheGameScene) {
  for (CountryCode code : {CountryCode::EN, CountryCode::INDIA}) {
    test::FrontScreens game;
    std::string error;
    auto device = CreateSurfaceRenderDevice(1080, 1920, &error);
    ASSERT_TRUE(device) << error;
    RenderSystem::Of(game.engine()).SetDevice(device.get());
    bool gameSceneBuilt = false;
    game.engine().AddScene({"game", [&](Scene&) { gameSceneBuilt = true; }, {}});
    game.engine().AddScene(SceneFromFile(game.engine(), "dogrescue", "scenes/dogrescue.json"));
    // The language goes in as a stored preference, so the scene has to pick up the right text
    // without the popup being used.
    game.Boot({{"CurrentLanguage", static_cast<int>(code)}});
    game.screens->HideScreen<ScreenLoad>();
    auto* home = game.screens->ShowScreen<ScreenHome>();
    game.Tap(home->btnPawguard->gameObject());
    game.Run(2);
    ASSERT_EQ(game.engine().activeScene().name(), "dogrescue");
    auto* stand = game.engine().FindObjectOfType<DogRescuePlaceholder>();
    ASSERT_NE(stand, nullptr);
    const std::string message = stand->gameObject()->Find("Message")->GetComponent<Text>()->text();
    EXPECT_EQ(message, code == CountryCode::EN ? "The dog rescue game is on its way. Check back soon!"
                                               : "कुत्ते को बचाने वाला खेल जल्द आ रहा है। थोड़ा इंतज़ार करो!");
    game.Shot(std::string("dogrescue_") + std::string(CountryCodeName(code)));
    game.Tap(stand->btnBack->gameObject());
    game.Run(1);
    EXPECT_TRUE(gameSceneBuilt);
    EXPECT_EQ(game.engine().activeScene().name(), "game");
    // The device was declared after the game and is destroyed before it, so the render system must
    // let go of it first.
    RenderSystem::Of(game.engine()).SetDevice(nullptr);
  }
}

}  // namespace
}  // namespace tw
