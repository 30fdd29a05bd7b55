// Large fonts and high scales: the window's controls grow to fit their
// texts, and the window never starts larger than the screen's free area.
#include "ui/umain.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
// The window as designed: its client width and height, the margin to its
// edges, the gap between the bottom row's right-hand buttons, and the
// smallest button (150 x 30).
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 400;
constexpr int kMargin = 10;
constexpr int kButtonGap = 5;
constexpr QSize kDesignButton(150, 30);
constexpr int kDesignListHeight = 21;
// Room the editors keep at least, above the list.
constexpr int kEditorsMinimumHeight = 80;
// The window's size at start where the screen has room for it.
constexpr QSize kStartSize(750, 400);

QSize ButtonSize(const QPushButton* button) {
    return button->sizeHint().expandedTo(kDesignButton);
}
} // namespace

void TfrMain::FitControlsToText() {
    // The design geometry is adjusted before the anchors record it: each
    // button as large as its text needs (at least its designed size), the
    // right-hand buttons keeping their right edges, the rows as high as
    // their highest control, and the panel taking what is left between them.
    // The list keeps its designed 21 pixels while its text fits in them.
    const int listHeight =
        std::max(kDesignListHeight, cbLangPair->fontMetrics().height() + 4);
    cbLangPair->setFixedHeight(listHeight);

    const QSize translate = ButtonSize(btTranslate);
    const QSize save = ButtonSize(btSaveFile);
    const QSize open = ButtonSize(btOpenFile);
    const QSize options = ButtonSize(btOptions);
    const int bottomRow = std::max({translate.height(), save.height(), open.height()});
    const int topRow = std::max(options.height(), lbDescription->sizeHint().height());

    const int width = std::max({kDesignWidth,
                                kMargin + translate.width() + 2 * kMargin + save.width() +
                                    kButtonGap + open.width() + kMargin,
                                kMargin + lbDescription->sizeHint().width() + 2 * kMargin +
                                    options.width() + kMargin});
    const int panelTop = 7 + topRow + 4;
    const int height = std::max(kDesignHeight, panelTop + kEditorsMinimumHeight + listHeight + 5 +
                                                   bottomRow + 4);
    resize(width, height);
    const int bottomY = height - 4 - bottomRow;

    btOptions->setGeometry(width - kMargin - options.width(), 7, options.width(), options.height());
    lbDescription->move(kMargin, 7 + (topRow - lbDescription->height()) / 2);
    btTranslate->setGeometry(kMargin, bottomY, translate.width(), bottomRow);
    btOpenFile->setGeometry(width - kMargin - open.width(), bottomY, open.width(), bottomRow);
    btSaveFile->setGeometry(btOpenFile->x() - kButtonGap - save.width(), bottomY, save.width(),
                            bottomRow);
    MemoHTML->setGeometry(kMargin, bottomY, width - 2 * kMargin - 2, bottomRow);
    pnCenter->setGeometry(kMargin, panelTop, width - 2 * kMargin, bottomY - 5 - panelTop);

    // A right-to-left window is the mirror image of the design: each
    // control at the other side, anchored to the other side.
    if (isRightToLeft()) {
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            const QVariant anchors = w ? w->property("Anchors") : QVariant();
            if (!anchors.isValid())
                continue;
            w->move(width - w->x() - w->width(), w->y());
            QString mirrored = anchors.toString();
            mirrored.replace(QLatin1String("akLeft"), QLatin1String("akTmp"))
                .replace(QLatin1String("akRight"), QLatin1String("akLeft"))
                .replace(QLatin1String("akTmp"), QLatin1String("akRight"));
            w->setProperty("Anchors", mirrored);
        }
    }

    // The smallest window that shows every control whole.
    setMinimumSize(kMargin + translate.width() + 2 * kMargin + save.width() + kButtonGap +
                       open.width() + kMargin,
                   panelTop + kEditorsMinimumHeight + listHeight + 5 + bottomRow + 4);
}

QSize TfrMain::StartSize() const {
    QSize size = kStartSize.expandedTo(minimumSize());
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return size;
    // The frame is known once the window was shown; before, the title bar's
    // height stands for it.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty())
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return size.boundedTo(screen->availableGeometry().size() - frame);
}
