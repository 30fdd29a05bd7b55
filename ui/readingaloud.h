// Reading aloud in the window: Read Aloud (Ctrl+Shift+R, the focused
// editor; again while reading, to stop) and Stop Reading, in each editor's
// context menu too. The input is read in the pair's source language, the
// translation in its target language; once a text was read, the settings
// keep it so that later starts make the speech engine beforehand.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace tolkoran::ui {

class Reader;
class TTextEditor;

class ReadingAloud : public QObject {
    Q_OBJECT
public:
    // The window's key goes on `window`; `pair` gives the chosen pair's
    // index; `usedBefore`: texts were read aloud at an earlier start.
    ReadingAloud(QWidget* window, TTextEditor* input, TTextEditor* output,
                 std::function<int()> pair, bool usedBefore);

    // What reading `editor` reads: its selection, else its whole text, with
    // paragraphs as lines; empty when there is nothing but white space.
    static QString TextOf(const TTextEditor* editor);

    // The focused editor (the input when neither has the focus); while
    // reading, stops instead.
    void ReadFocused();
    void Read(TTextEditor* editor);
    void Stop();
    // An editor's context menu: Qt's editing items, Read Aloud and Stop
    // Reading; the caller owns it.
    QMenu* MenuFor(TTextEditor* editor);

private:
    QWidget* m_window;
    TTextEditor* m_input;
    TTextEditor* m_output;
    std::function<int()> m_pair;
    bool m_used;
    Reader* m_reader;
    QAction* m_readAloud;
    QAction* m_stopReading;
};

} // namespace tolkoran::ui
