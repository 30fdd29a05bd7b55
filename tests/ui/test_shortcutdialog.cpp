// The system-wide shortcut's dialog, driven by keys as a user presses them:
// Escape cancels, a key that would be taken from every other program and a
// modifier alone are refused with the reason, Clear switches it off.
#include "ui/shortcutdialog.h"

#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using tolkoran::ui::ShortcutDialog;

namespace {
const QKeySequence kCurrent(QStringLiteral("Ctrl+Alt+E"));
} // namespace

class TestShortcutDialog : public QObject {
    Q_OBJECT

    // What a user presses: a key with its modifiers, or a modifier alone
    // (pressed and released).
    static void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta) {
            QTest::keyPress(target, key);
            QTest::keyRelease(target, key);
        } else {
            QTest::keyClick(target, key, modifiers);
        }
    }

private slots:
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QKeySequence>("chosen"); // what OK then gives
        QTest::addColumn<QString>("refusal");     // the start of the reason shown
        const QString bare = QStringLiteral("without Ctrl, Alt or Super would be taken");
        const QString alone = QStringLiteral("A modifier key alone cannot be a shortcut");
        QTest::newRow("Ctrl+Shift+T taken") << int(Qt::Key_T)
                                            << int(Qt::ControlModifier | Qt::ShiftModifier)
                                            << QKeySequence(QStringLiteral("Ctrl+Shift+T"))
                                            << QString();
        QTest::newRow("Super+T taken") << int(Qt::Key_T) << int(Qt::MetaModifier)
                                       << QKeySequence(QStringLiteral("Meta+T")) << QString();
        QTest::newRow("F8 alone taken") << int(Qt::Key_F8) << int(Qt::NoModifier)
                                        << QKeySequence(QStringLiteral("F8")) << QString();
        QTest::newRow("a bare letter refused") << int(Qt::Key_A) << int(Qt::NoModifier)
                                               << kCurrent << bare;
        QTest::newRow("Shift+letter refused") << int(Qt::Key_B) << int(Qt::ShiftModifier)
                                              << kCurrent << bare;
        QTest::newRow("Ctrl alone refused") << int(Qt::Key_Control) << int(Qt::ControlModifier)
                                            << kCurrent << alone;
        QTest::newRow("Super alone refused") << int(Qt::Key_Meta) << int(Qt::MetaModifier)
                                             << kCurrent << alone;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QKeySequence, chosen);
        QFETCH(QString, refusal);
        ShortcutDialog dialog(nullptr, kCurrent, QString());
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = dialog.findChild<QKeySequenceEdit*>(QStringLiteral("edShortcut"));
        auto* reason = dialog.findChild<QLabel*>(QStringLiteral("lbRefusal"));
        QVERIFY(edit && reason);
        Press(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dialog.Chosen(), chosen);
        QCOMPARE(reason->isVisible(), !refusal.isEmpty());
        QVERIFY2(reason->text().contains(refusal), qPrintable(reason->text()));
        if (!refusal.isEmpty())
            QCOMPARE(edit->keySequence(), kCurrent); // the field shows the key OK keeps
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }

    // Escape cancels whatever the field holds, also after a key was typed;
    // Clear switches the shortcut off.
    void escapeCancelsClearSwitchesOff() {
        ShortcutDialog dialog(nullptr, kCurrent, QString());
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = dialog.findChild<QKeySequenceEdit*>(QStringLiteral("edShortcut"));
        QTest::keyClick(edit, Qt::Key_F9, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        ShortcutDialog cleared(nullptr, kCurrent, QString());
        cleared.open();
        QVERIFY(QTest::qWaitForWindowExposed(&cleared));
        for (QPushButton* button : cleared.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Clear"))
                button->click();
        QVERIFY(cleared.Chosen().isEmpty());
        cleared.accept();
        QCOMPARE(cleared.result(), int(QDialog::Accepted));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestShortcutDialog test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_shortcutdialog.moc"
