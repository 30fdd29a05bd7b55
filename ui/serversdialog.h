// Options → Translation Servers...: the remote servers of the service's
// settings file, listed in the order they are asked; add (LibreTranslate or
// APy, address, API key), remove, and check (asks the server for its pairs
// and shows them or the error). OK writes the file whole or not at all,
// readable by the user alone; sections it does not show are kept.
#pragma once

#include "protocol/serviceconf.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

namespace tolkoran::ui {

class ServersDialog : public QDialog {
    Q_OBJECT
public:
    // Reads `path`; a file that cannot be read is shown as such and is not
    // written over.
    ServersDialog(const QString& path, QWidget* parent = nullptr);

    // Writes the file; false with `error` when it could not be written (the
    // old file then stays as it was).
    bool Save(QString& error);

    void accept() override;

private:
    void Load();
    void Fill();
    void Add();
    void Remove();
    void Check();
    void Checked(QNetworkReply* reply, bool apy);

    QString m_path;
    bool m_readable = true;
    std::vector<tolkoran::ConfSection> m_sections;
    QListWidget* m_list = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_url = nullptr;
    QLineEdit* m_key = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_check = nullptr;
    QLabel* m_state = nullptr;
    QNetworkAccessManager* m_network = nullptr;
};

} // namespace tolkoran::ui
