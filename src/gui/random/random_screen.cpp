#include "gui/random/random_screen.h"

#include <QStringList>
#include <array>

#include "core/history/csv_line.h"
#include "core/random/random_cards.h"
#include "gui/shell/colours.h"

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

// RandomCards: the set survives the closing of the screen and shows again when it reopens, until
// the next generation. Drawn as the program starts.
struct KeptRandomCards {
    Draw cards = GenerateRandomCards(TimeOfDaySeed());
};

}  // namespace

void DrawFirstRandomCards(AnalyzerState& state) { state.keeps.Of<KeptRandomCards>(); }

RandomGeneratorScreen::RandomGeneratorScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                             AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state), m_cards(state.keeps.Of<KeptRandomCards>().cards) {
    // The sorted order is kept: the set shows the same way on every later visit.
    m_cards = SortedRandomCards(m_cards);
    Pictures().LoadCards(PictureScale());
    AddButton(cmNewRandomCards, "Generate New Random Cards", kGenerateX, kButtonY, kGenerateWidth,
              kButtonHeight);
    AddButton(cmExit, "Exit", kExitX, kButtonY, kExitWidth, kButtonHeight);
}

void RandomGeneratorScreen::Paint(DeviceContext& dc) const {
    DrawFrame(dc, kScreenOutline, kScreenOutlineWidth, kMagenta);
    const auto places = RandomCardPlaces(m_cards);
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
    m_cards = SortedRandomCards(GenerateRandomCards(TimeOfDaySeed()));
    return true;
}

std::vector<ScreenElement> RandomGeneratorScreen::Elements() const {
    std::vector<ScreenElement> elements;
    for (const RandomCardPlace& place : RandomCardPlaces(m_cards)) {
        if (!IsCard(place.card)) continue;
        ScreenElement e;
        e.rect = RectOf(place.panel);
        e.kind = ElementKind::kCard;
        e.toolTip = QString::fromStdString(CardName(place.card));
        e.name = e.toolTip;
        elements.push_back(std::move(e));
    }
    return elements;
}

void RandomGeneratorScreen::PrepareRender(const RenderOptions& options) {
    if (options.cards == kNoDraw) return;
    m_cards = SortedRandomCards(options.cards);
    RefreshScreen();
}

std::string RandomGeneratorScreen::FiguresCsv() const {
    std::string csv = CsvLine({"card", "name"});
    for (CardCode c : m_cards) {
        if (IsCard(c)) csv += CsvLine({std::to_string(c), CardName(c)});
    }
    return csv;
}

QString RandomGeneratorScreen::StatusText() const {
    QStringList names;
    for (CardCode c : m_cards) {
        if (IsCard(c)) names << QString::fromStdString(CardName(c));
    }
    return "Random cards: " + names.join(", ");
}

}  // namespace tarvex
