#include "gui/shell/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/shell/picture_art.h"
#include "gui/shell/resource_file.h"
#include "gui/shell/system_font.h"

namespace tarvex {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

const DialogDefinition* FindDialog(std::string_view name) {
    for (const DialogDefinition& d : ProgramDialogs()) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

// The dialog font: the face "System" at any size, and the default dialog font, are the program's
// system font.
QFont DialogFont(const DialogDefinition&) { return SystemFont(); }

// The top left corner of a window's client area on the screen: below its menu bar.
QPoint ClientOrigin(QWidget* parent) {
    if (!parent) return {};
    QWidget* window = parent->window();
    int top = 0;
    if (auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        bar && !bar->isNativeMenuBar() && !bar->isHidden()) {
        top = bar->geometry().bottom() + 1;
    }
    return window->mapToGlobal(QPoint(0, top));
}

Qt::Alignment TextAlignment(ControlKind kind) {
    return Qt::AlignTop | (kind == ControlKind::CentredText ? Qt::AlignHCenter : Qt::AlignLeft);
}

// Room enough below a text for any number of lines.
constexpr int kUnboundedHeight = 1 << 20;

// What a word-wrapping label draws of a text in a box `width` wide, from the box's top left: the
// label measures its text the same way.
QRect WrappedText(const QString& text, const QFont& font, int width, Qt::Alignment alignment) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, kUnboundedHeight),
                                           int(alignment) | Qt::TextWordWrap, text);
}

// A control with its box in pixels while the dialog is laid out.
struct Placed {
    ControlKind kind;
    QWidget* widget;
    QRect box;
};

// Makes every text show whole with our font, which is not the one the boxes were measured in:
// a text that needs more lines than its box holds first takes the free width to its right (up to
// the dialog's right margin), else grows downward, and whatever stands below it moves down with
// the bottom of the dialog; the OK button moves below any text line that would run under it.
// `client` is the dialog's client area, grown as needed.
void FitTexts(std::vector<Placed>& placed, const QFont& font, int gap, QRect& client) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        auto* label = qobject_cast<QLabel*>(p.widget);
        if (!label || label->text().isEmpty()) continue;
        QRect& box = placed[i].box;
        // A box that reaches past the dialog's right edge shows only what lies inside it.
        box.setRight(std::min(box.right(), client.width() - 1));
        const auto needed = [&](int width) {
            return WrappedText(label->text(), font, width, label->alignment()).bottom() + 1;
        };
        if (needed(box.width()) <= box.height()) continue;
        const QRect wide(box.topLeft(), QPoint(client.width() - 1 - box.left(), box.bottom()));
        const bool besideFree =
            p.kind == ControlKind::LeftText && wide.right() > box.right() &&
            std::none_of(placed.begin(), placed.end(), [&](const Placed& other) {
                return &other != &p && other.box.intersects(wide) && !other.box.intersects(box);
            });
        if (besideFree && needed(wide.width()) <= box.height()) {
            box = wide;
            continue;
        }
        const int grow = needed(box.width()) - box.height();
        const int top = box.top();
        box.setHeight(box.height() + grow);
        for (Placed& other : placed) {
            if (&other.box == &box) continue;
            if (other.box.top() > top) {
                other.box.translate(0, grow);
            } else if (other.kind == ControlKind::Frame && other.box.bottom() >= top) {
                other.box.setHeight(other.box.height() + grow);
            }
        }
        client.setHeight(client.height() + grow);
    }
    for (Placed& ok : placed) {
        if (ok.kind != ControlKind::OkButton) continue;
        int shift = 0;
        for (const Placed& p : placed) {
            auto* label = qobject_cast<QLabel*>(p.widget);
            if (!label || label->text().isEmpty()) continue;
            const QRect at = WrappedText(label->text(), font, p.box.width(), label->alignment())
                                 .translated(p.box.topLeft());
            if (at.intersects(ok.box)) {
                shift = std::max(shift, at.bottom() + 1 + gap - ok.box.top());
            }
        }
        ok.box.translate(0, shift);
        client.setHeight(client.height() + shift);
    }
    for (const Placed& p : placed) client.setHeight(std::max(client.height(), p.box.bottom() + 1));
}

}  // namespace

const std::vector<DialogDefinition>& ProgramDialogs() {
    static const std::vector<DialogDefinition> dialogs =
        LoadResource<DialogDefinition>(":/dialogs.txt", ParseDialogs);
    return dialogs;
}

// --- dialog units -------------------------------------------------------------------------------

QSizeF DialogBaseUnits(const QFont& font) {
    // The average character width of a dialog font is that of the 52 letters; the font's own
    // figure (QFontMetrics::averageCharWidth) weighs in glyphs that running text never uses and
    // comes out far narrower than the texts, which would then not fit their boxes.
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(QString::fromLatin1(kLetters.data(), kLetters.size())) /
                qreal(kLetters.size()),
            metrics.height()};
}

QRect DialogUnitsToPixels(const DialogBox& box, QSizeF base) {
    // Edges, not sizes, are rounded, so that boxes that meet in dialog units meet in pixels.
    const auto x = [&](int units) { return int(std::lround(units * base.width() / 4)); };
    const auto y = [&](int units) { return int(std::lround(units * base.height() / 8)); };
    return QRect(QPoint(x(box.x), y(box.y)),
                 QPoint(x(box.x + box.width) - 1, y(box.y + box.height) - 1));
}

// --- dialogs ------------------------------------------------------------------------------------

std::unique_ptr<QDialog> BuildDialog(std::string_view name, QWidget* parent) {
    const DialogDefinition* definition = FindDialog(name);
    if (!definition) return nullptr;
    auto dialog = std::make_unique<QDialog>(
        parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                    Qt::MSWindowsFixedSizeDialogHint);
    dialog->setObjectName(Text(definition->name));
    dialog->setWindowTitle(Text(definition->caption));
    dialog->setModal(true);
    const QFont font = DialogFont(*definition);
    dialog->setFont(font);
    const QSizeF base = DialogBaseUnits(font);
    QRect client = DialogUnitsToPixels(definition->box, base);

    std::vector<Placed> placed;
    int textIndex = 0;
    for (const DialogControl& control : definition->controls) {
        const QRect box = DialogUnitsToPixels(control.box, base);
        switch (control.kind) {
            case ControlKind::LeftText:
            case ControlKind::CentredText: {
                auto* label = new QLabel(Text(control.text), dialog.get());
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                label->setAlignment(TextAlignment(control.kind));
                label->setObjectName(control.id > 0 ? QString("text%1").arg(control.id)
                                                    : QString("text_%1").arg(textIndex));
                label->setProperty("id", control.id);
                ++textIndex;
                placed.push_back({control.kind, label, box});
                break;
            }
            case ControlKind::Frame: {
                auto* frame = new QFrame(dialog.get());
                frame->setObjectName("frame");
                frame->setFrameStyle(QFrame::Box | QFrame::Plain);
                frame->setLineWidth(2);  // the frame and its border
                QPalette palette = frame->palette();
                palette.setColor(QPalette::WindowText, Qt::black);
                frame->setPalette(palette);
                placed.push_back({control.kind, frame, box});
                break;
            }
            case ControlKind::Icon: {
                auto* icon = new QLabel(dialog.get());
                icon->setObjectName("icon");
                const qreal scale = parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio();
                icon->setPixmap(QPixmap::fromImage(RenderPicture(control.text, scale)));
                icon->setAlignment(Qt::AlignCenter);
                // The icon shows at its own size, centred on its box.
                QRect at(QPoint(), PictureSize(control.text).expandedTo(box.size()));
                at.moveCenter(box.center());
                placed.push_back({control.kind, icon, at});
                break;
            }
            case ControlKind::OkButton: {
                auto* ok = new QPushButton("OK", dialog.get());
                ok->setObjectName("ok");
                ok->setProperty("id", control.id);
                ok->setDefault(true);
                QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
                placed.push_back({control.kind, ok, box});
                break;
            }
        }
    }
    FitTexts(placed, font, int(std::lround(base.height() / 8)), client);
    for (const Placed& p : placed) p.widget->setGeometry(p.box);

    // Like the position of a dialog template, the geometry is that of the client area: the
    // caption and frame stand around it.
    dialog->setFixedSize(client.size());
    dialog->setGeometry(QRect(ClientOrigin(parent) + client.topLeft(), client.size()));
    return dialog;
}

void ShowHelp(QWidget* parent, std::string_view name) {
    if (std::unique_ptr<QDialog> dialog = BuildDialog(name, parent)) dialog->exec();
}

}  // namespace tarvex
