#include "random/random_screen.h"

#include <array>

#include "random/random_cards.h"
#include "shell/analyzer_state.h"
#include "shell/colours.h"

namespace tarvex {

namespace {

constexpr int kButtonY = 386;
constexpr int kButtonHeight = 50;
constexpr int kGenerateX = 7;
constexpr int kGenerateWidth = 410;
constexpr int kExitX = 417;
constexpr int kExitWidth = 215;

constexpr int kPanelWidth = 5;

// Slot 1 to 5, left to right along the zigzag.
const std::array<QColor, kCardsPerDraw> kPanelColours = {kRed, kGreen, kBlue, kMagenta, kCyan};

}  // namespace

void DrawFirstRandomCards(AnalyzerState& state) {
    state.randomCards = GenerateRandomCards(TimeOfDaySeed());
}

RandomGeneratorScreen::RandomGeneratorScreen(AnalyzerScreen& parent, const ScreenRow& row)
    : AnalyzerScreen(&parent, row) {
    Pictures().LoadCards(PictureScale());
    AddButton(cmNewRandomCards, "Generate New Random Cards", kGenerateX, kButtonY, kGenerateWidth,
              kButtonHeight);
    AddButton(cmExit, "Exit", kExitX, kButtonY, kExitWidth, kButtonHeight);
}

void RandomGeneratorScreen::Paint(DeviceContext& dc) {
    AnalyzerState& state = State();
    DrawFrame(dc, kScreenOutline, kScreenOutlineWidth, kMagenta);
    // The sorted order is kept: the set shows the same way on every later visit.
    state.randomCards = SortedRandomCards(state.randomCards);
    const auto places = RandomCardPlaces(state.randomCards);
    for (std::size_t slot = 0; slot < places.size(); ++slot) {
        const Box& p = places[slot].panel;
        DrawPanel(dc, p, kPanelWidth, kPanelColours[slot]);
    }
    for (const RandomCardPlace& place : places) {
        if (IsCard(place.card)) {
            DrawPicture(dc, place.pictureX, place.pictureY, Pictures().Card(place.card));
        }
    }
}

bool RandomGeneratorScreen::ScreenCommand(int id) {
    if (id != cmNewRandomCards) return false;
    // The repaint asked for runs after the new set is drawn, so it shows that set.
    RefreshScreen();
    State().randomCards = GenerateRandomCards(TimeOfDaySeed());
    return true;
}

QString RandomGeneratorScreen::ToolTipAt(int x, int y) {
    // The order paint shows, whether or not it has run since the last generation.
    for (const RandomCardPlace& place : RandomCardPlaces(SortedRandomCards(State().randomCards))) {
        const Box& p = place.panel;
        if (IsCard(place.card) && x >= p.left && x <= p.right && y >= p.top && y <= p.bottom) {
            return QString::fromStdString(CardName(place.card));
        }
    }
    return {};
}

void RandomGeneratorScreen::PrepareRender(const RenderOptions& options) {
    if (options.cards == kNoDraw) return;
    State().randomCards = options.cards;
    RefreshScreen();
}

}  // namespace tarvex
