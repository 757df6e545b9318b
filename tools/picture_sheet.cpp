// Writes a contact sheet of the program's pictures as a PNG, for looking them over by eye.
//
//   picture_sheet OUT.png                       every picture at scale 1 and at scale 3
//   picture_sheet OUT.png SCALE ZOOM [NAME...]  the named pictures (default all) at SCALE device
//                                               pixels per pixel, each device pixel ZOOM times;
//                                               the name "labels" stands for a row of card labels
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/shell/picture_art.h"
#include "gui/shell/system_font.h"

namespace {

QStringList AllNames() {
    QStringList names{"BITMAP_1", "KX", "CLUB", "SPADE", "DIAMOND", "HEART"};
    for (int code = 1; code <= 53; ++code) names << QString("C%1").arg(code);
    return names;
}

// The pictures' device pixels, each shown as a zoom x zoom block.
QImage Magnified(const QImage& picture, int zoom) {
    QImage pixels = picture;
    pixels.setDevicePixelRatio(1.0);
    return pixels.scaled(pixels.width() * zoom, pixels.height() * zoom, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
}

// The labels of a card chart as the screens draw them: a rank letter with its suit picture below,
// 11 pixels apart; then a few labels with the suit picture beside the letter, 12 pixels on.
QImage LabelRow(qreal scale, int zoom) {
    QImage row(qRound(620 * scale), qRound(48 * scale), QImage::Format_RGB32);
    row.setDevicePixelRatio(scale);
    row.fill(QColor(192, 192, 192));
    QPainter p(&row);
    p.setFont(tarvex::SystemFont());
    const qreal ascent = p.fontMetrics().ascent();
    const char* suits[] = {"CLUB", "SPADE", "DIAMOND", "HEART"};
    QImage suitPictures[4];
    for (int s = 0; s < 4; ++s) suitPictures[s] = tarvex::RenderPicture(suits[s], scale);
    const QString ranks = "23456789TJQKA";
    for (int i = 0; i < 52; ++i) {
        p.setPen(i < 26 ? Qt::black : Qt::red);
        p.drawText(QPointF(11 * i + 5, ascent), ranks.mid(i % 13, 1));
        p.drawImage(QPointF(11 * i + 4, 15), suitPictures[i / 13]);
    }
    for (int i = 0; i < 16; ++i) {
        const int code = 1 + i * 51 / 15;
        p.setPen(code <= 26 ? Qt::black : Qt::red);
        p.drawText(QPointF(5 + 36 * i, 30 + ascent), ranks.mid((code - 1) % 13, 1));
        p.drawImage(QPointF(5 + 36 * i + 12, 33), suitPictures[(code - 1) / 13]);
    }
    p.end();
    return Magnified(row, zoom);
}

struct Section {
    QString caption;
    std::vector<QImage> images;
};

Section PicturesAt(const QStringList& names, qreal scale, int zoom) {
    Section section{QString("scale %1, zoom %2").arg(scale).arg(zoom), {}};
    for (const QString& name : names) {
        if (name == "labels") {
            section.images.push_back(LabelRow(scale, zoom));
            continue;
        }
        const QImage picture = tarvex::RenderPicture(name.toStdString(), scale);
        if (picture.isNull()) {
            std::fprintf(stderr, "no picture named %s\n", qPrintable(name));
            continue;
        }
        section.images.push_back(Magnified(picture, zoom));
    }
    return section;
}

void WriteSheet(const QString& path, const std::vector<Section>& sections) {
    constexpr int kGap = 6;
    constexpr int kMaxWidth = 1500;
    // Lay out once to learn the height, then paint.
    auto layout = [&](QPainter* p) {
        int y = kGap;
        for (const Section& s : sections) {
            if (p) p->drawText(kGap, y + 12, s.caption);
            y += 18;
            int x = kGap;
            int rowHeight = 0;
            for (const QImage& image : s.images) {
                if (x + image.width() > kMaxWidth && x > kGap) {
                    x = kGap;
                    y += rowHeight + kGap;
                    rowHeight = 0;
                }
                if (p) p->drawImage(x, y, image);
                x += image.width() + kGap;
                rowHeight = std::max(rowHeight, image.height());
            }
            y += rowHeight + 2 * kGap;
        }
        return y;
    };
    QImage sheet(kMaxWidth, layout(nullptr), QImage::Format_RGB32);
    sheet.fill(QColor(160, 176, 160));
    QPainter p(&sheet);
    layout(&p);
    p.end();
    if (!sheet.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: picture_sheet OUT.png [SCALE ZOOM [NAME...]]\n");
        return 2;
    }
    std::vector<Section> sections;
    if (args.size() == 1) {
        const QStringList small{"CLUB", "SPADE", "DIAMOND", "HEART"};
        sections.push_back(PicturesAt(AllNames(), 1.0, 1));
        sections.push_back(PicturesAt(small, 1.0, 8));
        sections.push_back({"labels at scale 1", {LabelRow(1.0, 2)}});
        sections.push_back(PicturesAt(AllNames(), 3.0, 1));
    } else {
        const qreal scale = args.value(1).toDouble();
        const int zoom = std::max(1, args.value(2, "1").toInt());
        const QStringList names = args.size() > 3 ? args.mid(3) : AllNames();
        sections.push_back(PicturesAt(names, scale, zoom));
        if (args.size() <= 3) sections.push_back({"labels", {LabelRow(scale, zoom)}});
    }
    WriteSheet(args.first(), sections);
    return 0;
}
