/*
 * Builds windows from tables of ControlDesign and sets their look. createControl makes one Qt
 * widget for each kind, with the right-to-left settings that kind needs. buildDesign walks the
 * table in order, parents each control to the window or to a control made earlier in the table,
 * converts positions from twips when asked, and chains the tab order by tabIndex. The font helpers
 * put Arabic-capable families after the design's family. prepareFonts draws sample text once so
 * that later paints find the fonts ready. useDesignedLook installs DesignedStyle and its standard
 * palette for the whole application.
 */
#include "app/design.h"

#include "app/controls.h"
#include "core/layout/twips.h"
#include "core/text/spokenname.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <vector>

namespace velkaram {

namespace {

// Each widget is made a child of parent, so it is deleted with it. The Custom kind leaves
// construction to the design's create function. The nullptr at the end is reached only for a kind
// value outside the enum.
QWidget *createControl(const ControlDesign &d, QWidget *parent)
{
    switch (d.kind) {
    case ControlKind::Frame: {
        auto *frame = new QFrame(parent);
        frame->setFrameShape(QFrame::StyledPanel);
        return frame;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(d.caption, parent);
        // The caption as shown; a screen reader gets it in one language.
        if (const QString spoken = spokenName(d.caption); spoken != d.caption)
            button->setAccessibleName(spoken);
        pressOnReturn(button);
        return button;
    }
    case ControlKind::TextBox: {
        auto *edit = new QLineEdit(d.caption, parent);
        // Plain AlignRight is mirrored for Arabic text and would show it left.
        edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        edit->setLayoutDirection(Qt::RightToLeft);
        return edit;
    }
    case ControlKind::MultiLineText: {
        auto *box = new QTextEdit(parent);
        box->setReadOnly(true);
        box->setAcceptRichText(false);
        box->setLayoutDirection(Qt::RightToLeft);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Each paragraph takes its direction from its own text: an Arabic
        // sentence reads right to left and ends with its full stop on the left.
        QTextOption paragraphs(Qt::AlignHCenter);
        paragraphs.setTextDirection(Qt::LayoutDirectionAuto);
        box->document()->setDefaultTextOption(paragraphs);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        return box;
    }
    case ControlKind::OptionButton: {
        auto *option = new QRadioButton(d.caption, parent);
        option->setLayoutDirection(Qt::RightToLeft);
        return option;
    }
    case ControlKind::CheckBox: {
        auto *check = new QCheckBox(d.caption, parent);
        check->setLayoutDirection(Qt::RightToLeft);
        return check;
    }
    case ControlKind::ComboBox: {
        auto *combo = new QComboBox(parent);
        combo->setLayoutDirection(Qt::RightToLeft);
        return combo;
    }
    case ControlKind::SkinLabel:
    case ControlKind::Label: {
        auto *label = new QLabel(d.caption, parent);
        label->setAlignment(Qt::AlignCenter);
        // SkinLabel and Label give the same centred QLabel; this property is the only record of
        // which kind it was.
        label->setProperty("skinLabel", d.kind == ControlKind::SkinLabel);
        return label;
    }
    case ControlKind::Custom: return d.create(parent);
    }
    return nullptr;
}

} // namespace

void buildDesign(QWidget *window, std::span<const ControlDesign> design, DesignUnits units)
{
    std::map<QString, QWidget *> byName;
    std::vector<std::pair<int, QWidget *>> tabOrder;
    const auto px = [units](int length) { return units == DesignUnits::Twips ? pixels(length) : length; };
    for (const ControlDesign &d : design) {
        // A parent must come earlier in the table than its children: byName.at throws
        // std::out_of_range for a name not yet seen. When two controls share a name, later
        // children go to the later one.
        QWidget *parent = d.parent ? byName.at(QString::fromLatin1(d.parent)) : window;
        QWidget *control = createControl(d, parent);
        control->setObjectName(QString::fromLatin1(d.name));
        control->setGeometry(px(d.left), px(d.top), px(d.width), px(d.height));
        byName[control->objectName()] = control;
        // Controls that never take focus, such as frames and labels, are left out of the chain
        // even when they have a tabIndex.
        if (d.tabIndex >= 0 && control->focusPolicy() != Qt::NoFocus)
            tabOrder.emplace_back(d.tabIndex, control);
    }
    // std::sort is not stable, so controls with equal indices end up in no set order. Example:
    // indices 2, 0, 1 sort to 0, 1, 2, giving setTabOrder(0,1) then setTabOrder(1,2).
    std::sort(tabOrder.begin(), tabOrder.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

namespace {

QFont fontOf(const QStringList &families, double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont designFont(const QString &family, double pointSize, bool bold)
{
    // Qt tries the families in order for each glyph, so the design's family draws what it can, the
    // Arabic faces draw the rest, and DejaVu Sans comes last.
    return fontOf({family, QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic"),
                   QStringLiteral("DejaVu Sans")},
                  pointSize, bold);
}

QFont compactDesignFont(const QString &family, double pointSize, bool bold)
{
    // The same chain with the compact UI face first, so line heights stay tight.
    return fontOf({family, QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("Noto Sans Arabic"),
                   QStringLiteral("DejaVu Sans")},
                  pointSize, bold);
}

void prepareFonts(const QList<QFont> &fonts)
{
    // A small throwaway image: only the act of drawing matters, which makes Qt load faces and
    // shaping.
    QImage page(32, 32, QImage::Format_ARGB32_Premultiplied);
    // At the screen's resolution, so that the sizes in pixels are those the
    // windows will ask for.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Dots per inch over metres per inch; for example 96 dpi gives 96 / 0.0254 ≈ 3779.5,
        // rounded to 3780.
        const int perMetre = qRound(screen->logicalDotsPerInch() / 0.0254);
        page.setDotsPerMeterX(perMetre);
        page.setDotsPerMeterY(perMetre);
    }
    QPainter painter(&page);
    for (const QFont &font : fonts) {
        painter.setFont(font);
        // Arabic words, an Arabic-Indic digit, Latin digits and Latin letters, so that each
        // script's fallback and shaping are settled for every font.
        painter.drawText(0, 24, QStringLiteral("تفسير الأحلام ٣ 0123456789 Velkaram"));
    }
}

namespace {

// Fusion, with the dark outline the design's check boxes and option buttons
// had: Fusion's own is a light grey that stood 1.1:1 to 1.5:1 against the
// windows' light purple, so that an unticked box could hardly be seen.
class DesignedStyle : public QProxyStyle {
public:
    DesignedStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Fusion draws the indicator and its tick or dot first; the darker outline then goes over
        // its edge.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
            return;
        painter->save();
        // Antialiasing is only for the circle; the square stays sharp with a one-pixel pen.
        painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(IndicatorOutline, 1));
        // The half-pixel inset puts the one-pixel pen on pixel centres inside the rectangle, so
        // the line is neither blurred nor clipped.
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(box);
        else
            painter->drawRect(box);
        // Restores the pen, brush and hints so that the caller's later drawing is unaffected.
        painter->restore();
    }

    static inline const QColor IndicatorOutline{90, 90, 90};
};

} // namespace

void useDesignedLook()
{
    // Calling this again keeps the installed style instead of making a new one.
    if (!dynamic_cast<DesignedStyle *>(QApplication::style()))
        QApplication::setStyle(new DesignedStyle);
    // Replaces whatever palette the desktop set with the style's own standard palette.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill the Window colour in the palette is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

} // namespace velkaram
