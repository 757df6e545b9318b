/*
 * Hands out counted handles to pictures that are painted once and then shared. LoadPicture asks
 * CachedImage for the name and scale, which tries the build's pictures before RenderPicture, and
 * wraps a pointer to the kept image. Releasing a handle lowers the count but leaves the image in
 * the cache.
 */
#include "gui/shell/pictures.h"

#include <map>
#include <utility>

#include "core/history/cards.h"
#include "gui/shell/painted_ahead.h"
#include "gui/shell/picture_art.h"

namespace tarvex {

namespace {

int g_liveHandles = 0;

// Painted pictures, kept for the whole run: a card face is painted once, however often the random
// generator opens; one the build painted ahead is only copied out of the program.
const QImage* CachedImage(std::string_view name, qreal scale) {
    // Handles point straight into this map: its nodes never move and nothing is erased, so the
    // pointers hold as it grows.
    static std::map<std::pair<std::string, qreal>, QImage> cache;
    auto key = std::make_pair(std::string(name), scale);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QImage image = PaintedAhead(name, scale);
        if (image.isNull()) image = RenderPicture(name, scale);
        // A failure is not kept, so an unknown name is tried afresh each time.
        if (image.isNull()) return nullptr;
        it = cache.emplace(std::move(key), std::move(image)).first;
    }
    return &it->second;
}

}  // namespace

Picture::Picture(const QImage* image) : m_image(image) {
    if (m_image) ++g_liveHandles;
}

// The hold changes owner, so the count stays as it is.
Picture::Picture(Picture&& other) noexcept : m_image(std::exchange(other.m_image, nullptr)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this != &other) {
        // Gives back the old hold first, or it would stay counted for good.
        Release();
        m_image = std::exchange(other.m_image, nullptr);
    }
    return *this;
}

int Picture::Width() const {
    return m_image ? m_image->deviceIndependentSize().toSize().width() : 0;
}
int Picture::Height() const {
    return m_image ? m_image->deviceIndependentSize().toSize().height() : 0;
}

void Picture::Release() {
    // An empty handle is not counted, so releasing twice, or before destruction, is harmless.
    if (m_image) --g_liveHandles;
    m_image = nullptr;
}

Picture LoadPicture(std::string_view name, qreal scale) {
    return Picture(CachedImage(name, scale));
}

int LivePictureHandles() { return g_liveHandles; }

void ScreenPictures::LoadSuits(qreal scale) {
    handles[kSpade] = LoadPicture("SPADE", scale);
    handles[kClub] = LoadPicture("CLUB", scale);
    handles[kDiamond] = LoadPicture("DIAMOND", scale);
    handles[kHeart] = LoadPicture("HEART", scale);
}

void ScreenPictures::LoadCards(qreal scale) {
    for (int code = 1; code <= 53; ++code) {
        handles[kFirstCard + code - 1] = LoadPicture("C" + std::to_string(code), scale);
    }
}

void ScreenPictures::LoadTitle(qreal scale) { handles[kTitle] = LoadPicture("BITMAP_1", scale); }

const Picture& ScreenPictures::SuitPictureOf(int code) const {
    static const Picture none;
    if (!IsCard(code)) return none;
    // Indexed by CardSuit; the slots themselves run spade, heart, club, diamond.
    constexpr int kBySuit[] = {kClub, kSpade, kDiamond, kHeart};
    return handles[kBySuit[CardSuit(code)]];
}

void ReleasePictures(ScreenPictures& pictures) {
    for (Picture& p : pictures.handles) p.Release();
}

}  // namespace tarvex
