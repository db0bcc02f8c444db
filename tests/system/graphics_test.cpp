// DirectDraw and Direct3D as a game sees them, and the picture as a player does.
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

using testing::AllOf;

TEST(DirectX, EveryMethodAnswersAsPublished) {
    const Installation game("directx_calls");
    EXPECT_EQ(game.Run(), 0);
    EXPECT_THAT(game.Report(), HasSubstr("done"));
    // Calls and values that are not carried out must leave a trace in the log.
    EXPECT_THAT(game.Log(),
                AllOf(HasSubstr("UNIMPLEMENTED: Surface::BltBatch"), HasSubstr("(rop=0x42) ignored"),
                      HasSubstr("unknown vertex type 4"), HasSubstr("unknown primitive type 7")));
}

// Has to come before the game starts, since ExpectNoDriverReports also asks for the line that says
// the driver is being listened to.
void WatchDriver(const Installation& game) { game.Set("Debug", "GLDebug", "1"); }

// Without the first condition, a log with no reports could just mean that nobody was listening.
void ExpectNoDriverReports(const Installation& game) {
    EXPECT_THAT(game.Log(), AllOf(HasSubstr("the driver's debug output is in this log"),
                                  Not(HasSubstr("OpenGL report"))));
}

// These guests check their own pixels.
void RunOnRenderer(const Installation& game) {
    const VirtualDisplay display;
    WatchDriver(game);
    EXPECT_EQ(game.Run({.display = &display}), 0);
    EXPECT_THAT(game.Report(), HasSubstr("done"));
    ExpectNoDriverReports(game);
}

TEST(Blts, EqualAModelOnTheCpuAndOnTheGpu) { RunOnRenderer(Installation("blts")); }

TEST(Direct3D, GivesTheColoursWorkedOutByHand) {
    const Installation game("d3d_pixels");
    game.Set("Debug", "DumpTextures", "1");
    game.Set("Debug", "LogLevel", "2");
    RunOnRenderer(game);
    EXPECT_THAT(game.Log(),
                AllOf(HasSubstr("census: vt=0 pt=6 n=4 idx=6 vp=0,0 16x16 tex=0 blend=0 z=1/1 fog=0"),
                      HasSubstr("fog: vertex type 1, table mode 3 (4.000..12.000, density 0.0500)")));

    // One texture has alpha; the other was uploaded with two different keys.
    std::vector<Rgb> topRight;
    for (const fs::directory_entry& file : fs::directory_iterator(game / "texdump")) {
        EXPECT_THAT(file.path().filename(), testing::MatchesRegex("[0-9a-f]{8}_2x2(_a)?.bmp"));
        topRight.push_back(Picture::Load(file).At(1, 0));
    }
    // A folder lists its files in no fixed order. Green comes twice because the texture with two
    // keys is dumped once for each.
    EXPECT_THAT(topRight, testing::UnorderedElementsAre(Rgb{255, 136, 0}, Rgb{0, 255, 0}, Rgb{0, 255, 0}));
}

struct Screen {
    const char* name;
    int width;
    int height;
    const char* msaa;
    // The line break at the end rules out an MSAA suffix where none is wanted.
    const char* viewTarget;
    Box sprite;
    // Part of the 3D view, so it takes the same share of each screen: from 75% to 87.5% across and
    // from 25% to 50% down. On a width of 840 that is 630 to 735.
    Box doorway;
    Box mark;
    // At 640x480 the HUD is 640 * 0.65 = 416 wide and starts at (640 - 416) / 2 = 112. With 360
    // rows the scale is 0.65 * 360 / 480 = 0.4875, which gives 312, starting at 164 or 264.
    Box hud;
    // Scaled back about the middle of the screen: on 840x360, 320 + (300 - 420) / 0.4875 is 73.8,
    // told as 74.
    const char* pointer;  // what the game is told of the mouse at (300, 200)
};

// PrintToStringParamName makes the test's name from this, so names must differ and hold only
// letters, digits and underscores.
void PrintTo(const Screen& screen, std::ostream* stream) { *stream << screen.name; }

// At the HUD's medium size a game pixel is 0.65 of what it is when the picture fills the screen.
constexpr Screen screenTable[] = {
    {"FourByThree",
     640,
     480,
     "0",
     "3D view target 640x480\n",
     {307, 227, 333, 253},
     {480, 120, 560, 240},
     {216, 214, 268, 266},
     {112, 402, 528, 480},
     "pointer 289,178"},
    {"SixteenByNine",
     640,
     360,
     "4",
     "3D view target 640x360, MSAA 4x",
     {310, 170, 330, 190},
     {480, 90, 560, 180},
     {242, 161, 281, 200},
     {164, 301, 476, 360},
     "pointer 279,281"},
    {"TwentyOneByNine",
     840,
     360,
     "0",
     "3D view target 840x360\n",
     {410, 170, 430, 190},
     {630, 90, 735, 180},
     {342, 161, 381, 200},
     {264, 301, 576, 360},
     "pointer 74,281"},
};

class Widescreen : public testing::TestWithParam<Screen> {};

// The wedge is white on blue, and nothing else is near it.
int BlendedPixelsOfWedge(const Picture& picture) {
    int blended = 0;
    for (int y = 0; y < picture.height / 5; ++y) {
        for (int x = 0; x < picture.width / 4; ++x) {
            const int red = picture.At(x, y).red;
            // Red is 255 in the white and 0 in the blue, so a value well between them is an edge
            // pixel that antialiasing has mixed.
            blended += red > 30 && red < 225 ? 1 : 0;
        }
    }
    return blended;
}

TEST_P(Widescreen, TheViewFillsTheScreenAndTheRestKeepsItsShape) {
    const Screen& screen = GetParam();
    const VirtualDisplay display(screen.width, screen.height);
    const Installation game("widescreen");
    game.Set("Display", "MSAA", screen.msaa);
    WatchDriver(game);

    RunningGame running = game.Start({.display = &display});
    ASSERT_TRUE(running.WaitFor([&] { return display.Screenshot().BoxOf({255, 0, 0}).Near(screen.sprite); }));
    display.MoveMouse(300, 200);
    ASSERT_TRUE(running.WaitForReport(screen.pointer));
    // x = 20 is left of the game's scaled picture, which starts at 112, 164 or 264.
    display.MoveMouse(20, 300);
    ASSERT_TRUE(running.WaitFor([&] { return display.Screenshot().At(21, 304).red > 128; }))
        << "The pointer follows the mouse beyond the game's picture.";
    // Taken before the key press, to be compared byte for byte with the picture that the game
    // saves.
    const Picture onScreen = display.Screenshot();
    display.PressKey("space");
    EXPECT_EQ(running.Wait(), 0);

    const Picture picture = Picture::Load(game / "VantralScreenShot0.BMP");
    EXPECT_TRUE(picture.rgb == onScreen.rgb);
    EXPECT_THAT(game.Log(), HasSubstr(screen.viewTarget));
    // BoxOf spans the outermost matches, so this proves that blue reaches all four edges, not that
    // it fills the screen.
    EXPECT_EQ(picture.BoxOf({0, 0, 255}), (Box{0, 0, screen.width, screen.height}));
    EXPECT_EQ(picture.BoxOf({0, 255, 255}), screen.doorway);
    // The mark and the HUD are scaled by fractions and may be a pixel off: 120 rows at 0.4875 are
    // 58.5. The doorway above has to fit exactly.
    EXPECT_PRED2(std::mem_fn(&Box::Near), picture.BoxOf({255, 255, 0}), screen.mark);
    EXPECT_PRED2(std::mem_fn(&Box::Near), picture.BoxOf({0, 255, 0}), screen.hud);
    // Demands more than 50 mixed pixels with MSAA and at most 50 without. The string_view makes
    // this a comparison of text, not of pointers.
    EXPECT_EQ(BlendedPixelsOfWedge(picture) > 50, screen.msaa != std::string_view("0"));
    ExpectNoDriverReports(game);
}

INSTANTIATE_TEST_SUITE_P(, Widescreen, testing::ValuesIn(screenTable), testing::PrintToStringParamName());

}  // namespace
}  // namespace vantral
