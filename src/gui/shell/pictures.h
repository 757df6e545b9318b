// Pictures by name, and the handles a window takes and gives back.
#pragma once

#include <QImage>
#include <array>
#include <string>
#include <string_view>

namespace tarvex {

// One window's hold on a picture. Pictures are painted once per name and scale and shared; a
// handle counts as taken from LoadPicture until it is released or destroyed.
class Picture {
public:
    Picture() = default;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() { Release(); }

    explicit operator bool() const { return m_image != nullptr; }
    const QImage& Image() const { return *m_image; }
    int Width() const;
    int Height() const;
    void Release();

private:
    friend Picture LoadPicture(std::string_view name, qreal scale);
    explicit Picture(const QImage* image);
    const QImage* m_image = nullptr;
};

// The named picture at `scale` device pixels per pixel; an empty handle for an unknown name.
Picture LoadPicture(std::string_view name, qreal scale = 1.0);

// How many handles are taken and not yet released, program-wide.
int LivePictureHandles();

// The 58 picture handles of a window: the title picture, the suit pictures SPADE, HEART, CLUB and
// DIAMOND, then the cards C1..C53. Each stays empty until the window loads it.
struct ScreenPictures {
    static constexpr int kTitle = 0;
    static constexpr int kSpade = 1;
    static constexpr int kHeart = 2;
    static constexpr int kClub = 3;
    static constexpr int kDiamond = 4;
    static constexpr int kFirstCard = 5;  // C1 at kFirstCard, C53 at kFirstCard + 52
    static constexpr int kCount = 58;

    std::array<Picture, kCount> handles;

    void LoadSuits(qreal scale);                   // SPADE, CLUB, DIAMOND, HEART, in that order
    void LoadCards(qreal scale);                   // C1..C53
    void LoadTitle(qreal scale);                   // BITMAP_1
    const Picture& SuitPictureOf(int code) const;  // none for code 0
    const Picture& Card(int code) const { return handles[kFirstCard + code - 1]; }
};

void ReleasePictures(ScreenPictures& pictures);

}  // namespace tarvex
