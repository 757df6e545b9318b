// What the painters of the program's pictures share: the sizes, the inks, the suits and the image
// set-up. The pictures are painted in suit_art.cpp (the suit shapes and the small suit pictures),
// card_face_art.cpp (the faces of the number cards and aces, the corner indices, the back),
// court_card_art.cpp (jacks, queens and kings) and picture_art.cpp (the title, the icon, the
// names).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>

namespace tarvex::art {

// --- sizes and colours ---------------------------------------------------------------------------

constexpr QSize kTitleSize(257, 146);
constexpr QSize kSuitSize(11, 11);
constexpr QSize kCardSize(71, 96);
constexpr QSize kIconSize(32, 32);
constexpr int kCardBack = 53;

inline const QColor kSuitRed(255, 0, 0);     // the small suit pictures match the red rank letters
inline const QColor kCardRed(214, 0, 0);     // a printer's red for the card faces
inline const QColor kCardBlack(20, 20, 20);  // card ink, a shade off pure black
inline const QColor kCardEdge(70, 70, 70);
inline const QColor kWhite(255, 255, 255);
inline const QColor kGold(232, 176, 28);
inline const QColor kDarkGold(150, 98, 0);
inline const QColor kCourtBlue(30, 72, 190);
inline const QColor kSkin(252, 222, 184);
inline const QColor kLips(190, 105, 95);  // not a suit's red: black court cards carry no red
inline const QColor kCream(255, 250, 232);
inline const QColor kBackBlue(24, 48, 156);
inline const QColor kLeafBlue(104, 146, 236);
inline const QColor kVeinBlue(50, 84, 190);

constexpr qreal kCardRadius = 4.5;
constexpr qreal kCardMidX = 35.5;
constexpr qreal kCardMidY = 48.0;

// --- suits ---------------------------------------------------------------------------------------

enum class Suit { kClub, kSpade, kDiamond, kHeart };

inline bool IsRed(Suit suit) { return suit == Suit::kDiamond || suit == Suit::kHeart; }

// The one of four things that belongs to `suit`.
template <typename T>
const T& OfSuit(Suit suit, const T& club, const T& spade, const T& diamond, const T& heart) {
    switch (suit) {
        case Suit::kClub:
            return club;
        case Suit::kSpade:
            return spade;
        case Suit::kDiamond:
            return diamond;
        case Suit::kHeart:
            return heart;
    }
    return club;
}

// --- suit_art.cpp --------------------------------------------------------------------------------

QPainterPath SpadeShape(const QRectF& box);

// A suit symbol centred on `centre`; upside down for the pips of a card's lower half.
void FillSuit(QPainter& p, Suit suit, QPointF centre, QSizeF size, const QColor& colour,
              bool upsideDown = false);

QImage NewImage(QSize logical, qreal scale, const QColor& fill,
                QImage::Format format = QImage::Format_RGB32);
void SetUpPainter(QPainter& p);
QFont FontOfSize(qreal pixels);

// The small suit picture at its own size, one string a pixel row, '#' for ink.
using SuitMask = std::array<const char*, 11>;
const SuitMask& MaskOf(Suit suit);

QImage PaintSuitPicture(Suit suit, qreal scale);

// --- card_face_art.cpp ---------------------------------------------------------------------------

QColor CardInk(Suit suit);
QString RankText(int rank);  // rank 0..12 for 2..A
// The small suit under a corner's rank, pixel by pixel, its top left corner at `topLeft`.
void FillCornerMask(QPainter& p, Suit suit, QPoint topLeft, const QColor& ink);
// Whether the picture is painted at its logical size, where masks stand in for outlines.
bool AtOwnSize(const QPainter& p);

QImage PaintCardFace(int code, qreal scale);
QImage PaintCardBack(qreal scale);

// --- court_card_art.cpp --------------------------------------------------------------------------

// The picture area of a jack, queen or king (rank 9, 10, 11): two halves, one turned round.
void PaintCourt(QPainter& p, int rank, Suit suit);

}  // namespace tarvex::art
