// Dialogs laid out from resources/dialogs.txt: captions, texts, sizes in dialog units, and how
// they close.
#include "gui/shell/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/shell/menus.h"
#include "gui/shell/system_font.h"

namespace tarvex {
namespace {

// These names drive the two layout sweeps below, which build each dialog and measure it against
// its definition and its own texts. Six of them, DIALOG_T, C, I, E, U and L, have no row in the
// caption table, so only the sweeps cover them. A new dialog gets no size or overlap check until
// its name is added here.
const char* const kDialogNames[] = {"About",     "DIALOG_0",  "DIALOG_1",  "DIALOG_2",  "DIALOG_3",
                                    "DIALOG_4",  "DIALOG_5",  "DIALOG_5a", "DIALOG_5b", "DIALOG_6",
                                    "DIALOG_7",  "DIALOG_7a", "DIALOG_7b", "DIALOG_8",  "DIALOG_8a",
                                    "DIALOG_8b", "DIALOG_9",  "DIALOG_T",  "DIALOG_C",  "DIALOG_I",
                                    "DIALOG_E",  "DIALOG_U",  "DIALOG_L"};

// The conversion rounds the edges of a box and takes the size as their difference, so boxes that
// touch in dialog units still touch in pixels. With a base width of 7.5, {3, 0, 3, 9} runs from
// 5.625 to 11.25, that is 6 to 11, and is 5 wide; rounding the width alone would give 6.
TEST(DialogUnits, ScaleByAQuarterOfTheWidthAndAnEighthOfTheHeight) {
    struct Case {
        QSizeF base;
        DialogBox box;
        QRect pixels;
    };
    // A base of 8 by 16 makes both factors exactly 2, so the first row involves no rounding. The
    // 7.5 by 14 rows do the rounding: a height of 9 is 15.75 pixels and becomes 16.
    const Case cases[] = {
        {{8, 16}, {6, 3, 131, 18}, {12, 6, 262, 36}},
        // Edges 11.25 -> 11 and 256.875 -> 257, 5.25 -> 5 and 36.75 -> 37.
        {{7.5, 14}, {6, 3, 131, 18}, {11, 5, 246, 32}},
        {{7.5, 14}, {3, 0, 3, 9}, {6, 0, 5, 16}},  // meets {0, 0, 3, 9}, which ends at 5.625 -> 6
        {{7.5, 14}, {0, 0, 3, 9}, {0, 0, 6, 16}},
        {{7.5, 14}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixels(c.box, c.base), c.pixels) << c.box.x << "," << c.box.y;
    }
    // The average width is that of the letters.
    const QFontMetricsF metrics(SystemFont());
    qreal sum = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        // In ASCII a lower case letter lies 32 above its capital, so 26 rounds add up 52 advances,
        // hence the division by 52 below.
        sum += metrics.horizontalAdvance(QChar(c)) + metrics.horizontalAdvance(QChar(c + 32));
    }
    const QSizeF base = DialogBaseUnits(SystemFont());
    EXPECT_NEAR(base.width(), sum / 52, 0.01);
    EXPECT_EQ(base.height(), metrics.height());
}

// --- dialogs ------------------------------------------------------------------------------------

QStringList Texts(const QDialog& dialog) {
    // Labels come back in child order, which the checks on the first text rely on. A label without
    // text, such as one that holds a pixmap, is left out, so the counts are of texts and not of
    // labels.
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

// The match is on the whole name, so DIALOG_5 does not find DIALOG_5a or DIALOG_5b.
const DialogDefinition& Definition(const std::string& name) {
    const auto& dialogs = ProgramDialogs();
    const auto it = std::find_if(dialogs.begin(), dialogs.end(),
                                 [&](const DialogDefinition& d) { return d.name == name; });
    EXPECT_NE(it, dialogs.end()) << name;
    return *it;
}

// Captions and texts are compared exactly, down to the space at the end of "About ". The number of
// texts is checked along with the first one, so a text lost further down a dialog is noticed too.
TEST(Dialogs, EveryDialogBuildsWithItsCaptionAndTexts) {
    struct Case {
        const char* name;
        const char* caption;
        int texts;
        const char* firstText;
    };
    const Case cases[] = {
        {"About", "About ", 2, "Corvelland State 'Tarvex' Analyzer"},
        {"DIALOG_1", "Frequency Analyses Help", 1,
         "Analyze how many Times Cards were drawn during Indicated Period of Time."},
        {"DIALOG_2", "Regression Analyses Help", 7,
         "Analyze Frequency and Regression of Drawings during Indicated Period of Time."},
        {"DIALOG_3", "Conjunction Analyses Help", 2,
         "Analyze how many Times Cards were drawn with Particular Card during Indicated Period "
         "of Time."},
        {"DIALOG_4", "'OVERDUE' Chart Analyses Help", 2,
         "Analyze which Cards are 'OVERDUE' for Drawing and Should be drawn in Near Future, if "
         "there is a Tendency for the Frequencies to become 'Equal'."},
        {"DIALOG_5", "Frequency Chart Help", 2,
         "Analyze Number of Times Cards were drawn from Saturday January 2, 1993 to Selected "
         "Date."},
        {"DIALOG_5a", "Frequency Chart - Select Date Help", 6,
         "Analyze Number of Times Cards were drawn from Saturday January 2, 1993 to Selected "
         "Date."},
        {"DIALOG_5b", "Frequency Chart Help", 1,
         "Analyze Number of Times Cards were drawn from Saturday January 2, 1993 to Selected "
         "Date."},
        {"DIALOG_6", "'PATTERNS' Analyses Help", 3,
         "Analyze 'Patterns' composed from Past Two Year Draws."},
        {"DIALOG_7", "Enter New or Change Old Data Help", 2,
         "Entering Cards of New Draw or Changing Card(s) of Old Data."},
        {"DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 5,
         "Enter New or Change Old Card(s) (up to 208 Draws Back)."},
        {"DIALOG_7b", "Enter New or Change Old Data Help", 5,
         "Enter New or Change Old Cards for Selected Date."},
        {"DIALOG_8", "Archives and Trend Graph Help", 2,
         "Analyze Frequency Trend Graph of Card Drawing from Selected Date."},
        {"DIALOG_8a", "Archives and Trend Graph - Select Date Help", 6,
         "Analyze Frequency Trend of Cards Drawing from Selected Date."},
        {"DIALOG_8b", "Trend Graph Help", 3,
         "Graph shows Frequency Trend of Card Drawing between two Indicated Dates."},
        {"DIALOG_9", "Skipping Habit Table Help", 10,
         "Analyze Skipping Habit of Drawing of Particular Card during Indicated Period of Time."},
        {"DIALOG_0", "Random Number Generator Help", 2, "Generate a Set of 5 Random Cards."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> dialog = BuildDialog(c.name, nullptr);
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->windowTitle(), c.caption) << c.name;
        EXPECT_TRUE(dialog->isModal()) << c.name;
        const QStringList texts = Texts(*dialog);
        // This has to stop the test on a mismatch: front() on an empty list is not allowed, and
        // each row expects at least one text.
        ASSERT_EQ(texts.size(), c.texts) << c.name;
        EXPECT_EQ(texts.front(), c.firstText) << c.name;
        auto* ok = dialog->findChild<QPushButton*>("ok");
        ASSERT_NE(ok, nullptr) << c.name;
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(ok->property("id").toInt(), 1);
        // Being the default button is what lets Return press OK, which the "Enter" case of the
        // closing test depends on.
        EXPECT_TRUE(ok->isDefault()) << c.name;
    }
    // A name without a definition gives a null pointer, not an empty dialog.
    EXPECT_EQ(BuildDialog("DIALOG_10", nullptr), nullptr);
}

// Both dialogs have the same caption and the same first sentence, so a mix-up between them can
// show only in the number of texts or in what follows the first.
TEST(Dialogs, TheTwoFrequencyChartHelpsSayDifferentThings) {
    const auto main = BuildDialog("DIALOG_5", nullptr);
    const auto chart = BuildDialog("DIALOG_5b", nullptr);
    EXPECT_EQ(main->windowTitle(), chart->windowTitle());
    EXPECT_NE(Texts(*main), Texts(*chart));
    EXPECT_TRUE(Texts(*main).contains("First select End-Date for the Chart, then View the Chart."));
}

TEST(Dialogs, SizesComeFromDialogUnitsOfTheDialogFont) {
    const QSizeF base = DialogBaseUnits(SystemFont());
    for (const char* name : kDialogNames) {
        const auto dialog = BuildDialog(name, nullptr);
        const DialogDefinition& d = Definition(name);
        EXPECT_EQ(dialog->font(), SystemFont()) << name;
        const QRect client = DialogUnitsToPixels(d.box, base);
        EXPECT_EQ(dialog->width(), client.width()) << name;
        // The width is fixed by the definition, but its height is only a minimum: a dialog may be
        // taller than its box.
        EXPECT_GE(dialog->height(), client.height()) << name;
        // The OK button: its box, centred under the texts.
        const auto ok = std::find_if(d.controls.begin(), d.controls.end(),
                                     [](const auto& c) { return c.kind == ControlKind::OkButton; });
        ASSERT_NE(ok, d.controls.end()) << name;
        auto* button = dialog->findChild<QPushButton*>("ok");
        // The whole box is converted, not just its width and height, because the rounded size
        // depends on where the edges fall.
        EXPECT_EQ(button->size(), DialogUnitsToPixels(ok->box, base).size()) << name;
        // Doubling the centre avoids halving an odd width. The tolerance is one base width on the
        // doubled distance, so half of one in position: with a width of 300 and a base of 8,
        // centres from 146 to 154 pass.
        EXPECT_LE(std::abs(2 * button->geometry().center().x() - dialog->width()), base.width())
            << name;
    }
}

// The lines a word-wrapping label draws, in its parent's coordinates.
std::vector<QRect> DrawnLines(const QLabel& label) {
    // The text is laid out again with the label's own font, alignment and width, because the
    // label's rectangle can be larger than what it draws. Lines are stacked from the top of the
    // contents area.
    QTextLayout layout(label.text(), label.font());
    QTextOption option(label.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // createLine() returns an invalid line once the text is used up. The width must be set before
    // the height is read, since it decides how much text the line takes.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    std::vector<QRect> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        // The natural rectangle covers only the part of the line that has text, and
        // toAlignedRect() widens it to whole pixels. The shift by both corners turns layout
        // coordinates into those of the parent.
        lines.push_back(layout.lineAt(i).naturalTextRect().toAlignedRect().translated(
            label.geometry().topLeft() + label.contentsRect().topLeft()));
    }
    return lines;
}

TEST(Dialogs, EveryTextShowsWholeAndNothingOverlaps) {
    for (const char* name : kDialogNames) {
        const auto dialog = BuildDialog(name, nullptr);
        const QRect inside = dialog->rect();
        // What each control shows: a label's lines of text, the button itself.
        std::vector<std::pair<QString, QRect>> shown;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            const std::string text = label->text().toStdString();
            const QRect area = label->contentsRect();
            const int flags = int(label->alignment()) | Qt::TextWordWrap;
            // The bounding rectangle grows past the area when the wrapped text does not fit, so
            // containment means that nothing is cut off.
            EXPECT_TRUE(
                area.contains(label->fontMetrics().boundingRect(area, flags, label->text())))
                << name << ": " << text;
            EXPECT_TRUE(inside.contains(label->geometry())) << name << ": " << text;
            for (const QRect& line : DrawnLines(*label)) shown.emplace_back(label->text(), line);
        }
        auto* ok = dialog->findChild<QPushButton*>("ok");
        EXPECT_TRUE(inside.contains(ok->geometry())) << name;
        shown.emplace_back("OK", ok->geometry());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 compares each pair once. Rectangles that merely touch do not
            // intersect, so a line ending at row 19 may be followed by one starting at row 20.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (shown[i].first == shown[j].first) continue;  // lines of one text
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << name << ": " << shown[i].first.toStdString() << " / "
                    << shown[j].first.toStdString();
            }
        }
    }
}

TEST(Dialogs, AboutShowsTheIconInsideTheFrameAndCentresItsTexts) {
    const auto about = BuildDialog("About", nullptr);
    auto* frame = about->findChild<QFrame*>("frame");
    auto* icon = about->findChild<QLabel*>("icon");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    const QSizeF base = DialogBaseUnits(SystemFont());
    EXPECT_EQ(frame->geometry(), DialogUnitsToPixels({6, 8, 138, 106}, base));
    // Only the centres are compared, so the icon label need not have the size of its box, which
    // would be 32 by 32 pixels at a base of 8 by 16.
    EXPECT_EQ(icon->geometry().center(), DialogUnitsToPixels({67, 40, 16, 16}, base).center());
    EXPECT_TRUE(frame->geometry().contains(icon->geometry()));
    // The texts are found by object names built from their ids, "text102" and "text103", and carry
    // the same number in their "id" property.
    for (int id : {102, 103}) {
        auto* text = about->findChild<QLabel*>(QString("text%1").arg(id));
        ASSERT_NE(text, nullptr) << id;
        EXPECT_EQ(text->property("id").toInt(), id);
        EXPECT_TRUE(text->alignment() & Qt::AlignHCenter) << id;
        EXPECT_TRUE(frame->geometry().contains(text->geometry())) << id;
    }
    EXPECT_EQ(about->findChild<QLabel*>("text103")->text(), "for MS-Windows 3.0 and Up");
    // A help dialog serves as the contrast: its text is aligned left, so centring is not applied
    // to every dialog.
    const auto help = BuildDialog("DIALOG_1", nullptr);
    EXPECT_TRUE(help->findChild<QLabel*>()->alignment() & Qt::AlignLeft);
}

TEST(Dialogs, StandFromTheParentsClientAreaBelowItsMenu) {
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* bar = new QMenuBar(&parent);
    BuildMenu(bar, "menum", [](int) {});
    layout->setMenuBar(bar);
    layout->addWidget(new QWidget(&parent));
    parent.setGeometry(40, 30, 640, 480);
    parent.show();
    // With a bar of no height, the area below the menu would start at the window's own top and the
    // position check could not tell the two apart.
    ASSERT_GT(bar->height(), 0);
    const auto dialog = BuildDialog("DIALOG_3", &parent);
    const QPoint at =
        DialogUnitsToPixels({68, 14, 182, 67}, DialogBaseUnits(SystemFont())).topLeft();
    // The dialog's box is an offset from the point just below the menu bar, in screen coordinates.
    // At a base of 8 by 16, (68, 14) would put it 136 pixels right of that point and 28 below it.
    EXPECT_EQ(dialog->geometry().topLeft(), parent.mapToGlobal(QPoint(0, bar->height())) + at);
}

TEST(Dialogs, CloseByOkEnterEscapeOrTheCloseButton) {
    struct Case {
        const char* how;
        std::function<void(QDialog&)> close;
        int result;
    };
    const Case cases[] = {
        {"OK", [](QDialog& d) { d.findChild<QPushButton*>("ok")->click(); }, QDialog::Accepted},
        {"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"close button", [](QDialog& d) { d.close(); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        const auto dialog = BuildDialog("DIALOG_9", nullptr);
        // show() returns at once, where exec() would block before the closing action could run.
        dialog->show();
        ASSERT_TRUE(dialog->isVisible()) << c.how;
        // Rejected is 0, which is also the result of a dialog nobody has closed. Starting from -1
        // proves that closing set the result.
        dialog->setResult(-1);
        c.close(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << c.how;
        EXPECT_EQ(dialog->result(), c.result) << c.how;
    }
}

TEST(Dialogs, ShowHelpRunsModallyUntilClosed) {
    QWidget parent;
    parent.show();
    QString seen;
    // ShowHelp() blocks until the dialog closes, so the closing key has to be queued first. The
    // zero timer fires inside the dialog's own event loop, while the captured locals are still
    // alive.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Without a modal window the title stays empty, and the comparison after ShowHelp()
        // reports it.
        if (!modal) return;
        seen = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    ShowHelp(&parent, "DIALOG_8b");
    EXPECT_EQ(seen, "Trend Graph Help");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tarvex
