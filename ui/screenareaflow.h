// "Translate a Screen Area" up to the text: the screen frozen (a picture of
// each monitor, or the desktop's Screenshot portal on Wayland), an area
// dragged on it, and its text read by the helper tolkoran-ocr in the chosen
// pair's source language. The window puts the text in and translates it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QImage;

namespace tolkoran {
class OcrClient;
class ScreenshotPortal;
} // namespace tolkoran

namespace tolkoran::ui {

class ScreenAreaPicker;
class ShortcutItem;

class ScreenAreaFlow : public QObject {
    Q_OBJECT
public:
    // `pair` gives the chosen pair's index in the list; `helper` is the
    // helper's path (empty: the installed one).
    explicit ScreenAreaFlow(std::function<int()> pair, QString helper = {},
                            QObject* parent = nullptr);

    // Freezes the screen for an area to be dragged; nothing while an area
    // is being picked or read.
    void Start();
    // Reads the text of a picked area.
    void Read(const QImage& area);
    // Starts the helper, loading the pair's language, before it is needed.
    void Prepare();
    // The area's system-wide key starts the flow; while it works, the
    // helper is started a little after the start (never on its path) and
    // loads the pair's language, so that the first area is read at once.
    void FollowKey(ShortcutItem* key);
    // The helper's client, made on first use.
    OcrClient* TextReader();
    // The Tesseract language of the chosen pair's source ("eng" for none).
    std::string Language() const;

signals:
    // The area's text, not empty.
    void TextRead(const QString& text);
    // The window comes forward for what follows.
    void BringForward();
    // A sentence for a box: a warning, or information.
    void Tell(const QString& text, bool warning);
    // True while the helper reads an area.
    void Busy(bool busy);

private:
    void Answered(int outcome, const QString& text);

    std::function<int()> m_pair;
    QString m_helper;
    ScreenAreaPicker* m_picker;
    ScreenshotPortal* m_portal;
    OcrClient* m_reader = nullptr;
};

} // namespace tolkoran::ui
