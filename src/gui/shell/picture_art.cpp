/*
 * Paints the title picture and the icon, and finds the painter that belongs to a picture's name.
 * PictureSize and RenderPicture each match the name against the title, the icon, the suits and
 * then the cards, so a new name has to go into both. Suits, card faces and the back are handed on
 * to painters declared in picture_art_parts.h. Positions and sizes are in logical pixels, apart
 * from the small icon, which is laid out in its own 16 by 16 pixels.
 */
#include "gui/shell/picture_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <charconv>
#include <optional>

#include "gui/shell/colours.h"
#include "gui/shell/picture_art_parts.h"

namespace tarvex {

namespace {

using namespace art;

// --- the title picture ---------------------------------------------------------------------------

// A text as an outline, centred on `centre` and shrunk, if need be, to fit `maxWidth`.
QPainterPath CentredText(const QString& text, const QFont& font, QPointF centre, qreal maxWidth) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // Only ever shrinks: an outline 295 wide with 236 allowed gets 0.8, a narrower one keeps 1.
    // Empty text has width 0 and so never reaches the division.
    const qreal shrink = bounds.width() > maxWidth ? maxWidth / bounds.width() : 1.0;
    QTransform t;
    // A point passes through these steps from the last to the first: the middle of the ink goes to
    // the origin, is scaled there, then moves to `centre`. Scaling before centring would shift the
    // text.
    t.translate(centre.x(), centre.y());
    t.scale(shrink, shrink);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t.map(path);
}

// A shape with a soft shadow below right and a dark rim, so that a light colour stands out on grey.
void PaintEmbossed(QPainter& p, const QPainterPath& shape, const QBrush& fill,
                   const QColor& outline, qreal outlineWidth, qreal shadowOffset) {
    p.setBrush(QColor(96, 96, 96));
    // The shadow is stroked as wide as the rim, so that it has the full size of the rimmed shape.
    p.setPen(QPen(QColor(96, 96, 96), outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape.translated(shadowOffset, shadowOffset));
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The fill goes on last and hides the inner half of the rim: of a 2.4 pen, 1.2 stays visible
    // outside the shape. Filling first would let the rim eat into thin letters.
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);
}

QImage PaintTitle(qreal scale) {
    QImage image = NewImage(kTitleSize, scale, kLightGrey);
    QPainter p(&image);
    SetUpPainter(p);
    const qreal cx = kTitleSize.width() / 2.0;

    QFont stateFont = FontOfSize(30);
    const QPainterPath state = CentredText("Corvelland", stateFont, QPointF(cx, 22), 230);
    PaintEmbossed(p, state, QColor(255, 255, 0), QColor(70, 56, 0), 2.4, 1.6);

    // The four suits, each on a small white card, between two rules.
    constexpr Suit kRow[] = {Suit::kSpade, Suit::kHeart, Suit::kClub, Suit::kDiamond};
    constexpr qreal kRowY = 57;
    constexpr qreal kSpacing = 34;
    p.setPen(QPen(QColor(110, 110, 110), 1.0));
    p.drawLine(QPointF(14, kRowY + 0.5), QPointF(cx - 2 * kSpacing, kRowY + 0.5));
    p.drawLine(QPointF(cx + 2 * kSpacing, kRowY + 0.5),
               QPointF(kTitleSize.width() - 14, kRowY + 0.5));
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -51, -17, 17 and 51 from the middle, so the row is symmetric for
        // four cards only; another count needs another offset than 1.5.
        const QPointF centre(cx + (i - 1.5) * kSpacing, kRowY);
        const QRectF tile(centre.x() - 12, centre.y() - 14, 24, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 96, 96));
        p.drawRoundedRect(tile.translated(1.5, 1.5), 3, 3);
        p.setPen(QPen(kCardEdge, 1.0));
        p.setBrush(kWhite);
        p.drawRoundedRect(tile, 3, 3);
        const QSizeF size = kRow[i] == Suit::kDiamond ? QSizeF(17, 21) : QSizeF(17, 18);
        FillSuit(p, kRow[i], centre, size, IsRed(kRow[i]) ? kCardRed : kCardBlack);
    }

    QFont gameFont = FontOfSize(66);
    const QPainterPath game = CentredText("Tarvex", gameFont, QPointF(cx, 108), 236);
    const QRectF gameBounds = game.boundingRect();
    // The gradient runs over the bounds of the fitted outline, so its whole range shows on the
    // letters even when they were shrunk.
    QLinearGradient green(gameBounds.topLeft(), gameBounds.bottomLeft());
    green.setColorAt(0.0, QColor(90, 235, 90));
    green.setColorAt(0.5, QColor(0, 190, 0));
    green.setColorAt(1.0, QColor(0, 120, 0));
    PaintEmbossed(p, game, green, QColor(0, 60, 0), 2.6, 2.5);
    return image;
}

// --- the icon ------------------------------------------------------------------------------------

// At 16 pixels and below the fanned cards' antialiased outlines smear into grey; there the icon is
// laid out pixel by pixel instead: the heart card behind, the spade card in front, both upright.
constexpr std::array<const char*, 16> kSmallIcon = {
    "................",  //
    ".ooooooooo......",  //
    ".owwwwwwwo......",  //
    ".owrrwrrwoooooo.",  //
    ".owrrrrrowwwwwo.",  //
    ".owrrrrrowwkwwo.",  //
    ".owwrrrwowkkkwo.",  //
    ".owwwrwwokkkkko.",  //
    ".owwwwwwokkkkko.",  //
    ".owwwwwwokwkwko.",  //
    ".owwwwwwowwkwwo.",  //
    ".owwwwwwowkkkwo.",  //
    ".oooooooowwwwwo.",  //
    "........owwwwwo.",  //
    "........ooooooo.",  //
    "................",  //
};

QImage PaintSmallIcon(qreal scale) {
    constexpr int kSmall = 16;
    QImage small(kSmall, kSmall, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the '.' cells below write nothing, so the
    // transparency has to be laid down first.
    small.fill(Qt::transparent);
    for (int y = 0; y < kSmall; ++y) {
        for (int x = 0; x < kSmall; ++x) {
            switch (kSmallIcon[static_cast<std::size_t>(y)][x]) {
                case 'o':
                    small.setPixelColor(x, y, QColor(40, 40, 40));
                    break;
                case 'w':
                    small.setPixelColor(x, y, kWhite);
                    break;
                case 'r':
                    small.setPixelColor(x, y, kCardRed);
                    break;
                case 'k':
                    small.setPixelColor(x, y, kCardBlack);
                    break;
                default:
                    break;
            }
        }
    }
    const int size = qRound(kIconSize.width() * scale);
    // Scaling uses Qt's default fast transformation, which picks pixels without blending, so
    // smaller icons keep hard edges too.
    QImage image = size == kSmall ? small : small.scaled(size, size);
    // At scale 0.5 the 16 pixels count as 32 logical ones, the size PictureSize gives for the
    // icon.
    image.setDevicePixelRatio(scale);
    return image;
}

QImage PaintIcon(qreal scale) {
    // The choice goes by device pixels: scale 0.5 gives 16 and the pixel layout, 0.6 gives 19 and
    // the fanned cards.
    if (qRound(kIconSize.width() * scale) <= 16) return PaintSmallIcon(scale);
    QImage image = NewImage(kIconSize, scale, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    SetUpPainter(p);
    // Two cards fanned out: the heart behind, its symbol in the part left showing, the spade in
    // front.
    struct Fanned {
        QPointF pivot;  // bottom middle of the card
        qreal angle;
        Suit suit;
        QPointF symbol;  // centre of the symbol, from the pivot, on the upright card
        qreal symbolSize;
    };
    constexpr qreal kWidth = 15;
    constexpr qreal kHeight = 21;
    // Painted in this order, so the card behind comes first.
    const Fanned cards[] = {{QPointF(13, 26.5), -14, Suit::kHeart, QPointF(-2.5, -14.5), 8},
                            {QPointF(19, 26.5), 12, Suit::kSpade, QPointF(0, -10.5), 10}};
    for (const Fanned& f : cards) {
        p.save();
        // Moving before turning makes each card swing about its own bottom middle; a negative
        // angle leans left. The save and restore keep one card's turn out of the next.
        p.translate(f.pivot);
        p.rotate(f.angle);
        p.setPen(QPen(QColor(40, 40, 40), 1.0));
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(-kWidth / 2, -kHeight, kWidth, kHeight), 2.2, 2.2);
        const QColor ink = IsRed(f.suit) ? kCardRed : kCardBlack;
        FillSuit(p, f.suit, f.symbol, QSizeF(f.symbolSize, f.symbolSize * 1.08), ink);
        p.restore();
    }
    return image;
}

// --- names ---------------------------------------------------------------------------------------

// The card code of "C1".."C53"; nothing for any other name, "C01" included.
std::optional<int> CardCodeOfName(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'C' || name[1] == '0') return {};
    int code = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data() + 1, end, code);
    // from_chars stops at the first character that is no digit, so "C1x" fails on `ptr`; it does
    // accept a minus sign, so "C-5" fails on the range, as "C54" does.
    if (ec != std::errc() || ptr != end || code < 1 || code > kCardBack) return {};
    return code;
}

std::optional<Suit> SuitOfName(std::string_view name) {
    if (name == "CLUB") return Suit::kClub;
    if (name == "SPADE") return Suit::kSpade;
    if (name == "DIAMOND") return Suit::kDiamond;
    if (name == "HEART") return Suit::kHeart;
    return {};
}

}  // namespace

QSize PictureSize(std::string_view name) {
    if (name == "BITMAP_1") return kTitleSize;
    if (name == "KX") return kIconSize;
    if (SuitOfName(name)) return kSuitSize;
    if (CardCodeOfName(name)) return kCardSize;
    return {};
}

QImage RenderPicture(std::string_view name, qreal scale) {
    // Written this way round so that a NaN scale is turned away too; `scale <= 0` would let it
    // through.
    if (!(scale > 0)) return {};
    if (name == "BITMAP_1") return PaintTitle(scale);
    if (name == "KX") return PaintIcon(scale);
    if (const auto suit = SuitOfName(name)) return PaintSuitPicture(*suit, scale);
    if (const auto code = CardCodeOfName(name)) {
        return *code == kCardBack ? PaintCardBack(scale) : PaintCardFace(*code, scale);
    }
    return {};
}

}  // namespace tarvex
