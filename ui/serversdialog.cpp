/*
 * Edits the server sections of a settings file in memory and writes them back on OK. The
 * constructor builds the widgets and ends with Load, which fills m_sections; Add and Remove change
 * that vector and have Fill rebuild the visible list from it. Each row carries its section's name,
 * by which Remove and Check find the section again. Check sends an asynchronous request whose end
 * calls Checked, with the outcome shown in m_state. Nothing reaches the disk before Save, which
 * accept calls and which refuses while m_readable is false.
 */
#include "ui/serversdialog.h"

#include "ui/messagebox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>

namespace tolkoran::ui {

namespace {
// The trailing blank is part of the match: "engine server1" is a server, "engines" is not.
constexpr std::string_view kPrefix = "engine ";
constexpr int kCheckTimeLimitMs = 10000;
constexpr qint64 kMaxCheckBytes = 4 * 1024 * 1024;

bool IsServer(const ConfSection& section) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    return section.section.rfind(kPrefix, 0) == 0;
}

// What the server lists, as "en → es" lines: APy's /listPairs
// ({"responseData": [{"sourceLanguage", "targetLanguage"}]}) or
// LibreTranslate's /languages ([{"code", "targets": [...]}]).
QStringList ListedPairs(const QByteArray& json, bool apy) {
    QStringList pairs;
    // Text that is not JSON gives a null document, whose object and array are empty; the result is
    // then an empty list, not an error.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (apy) {
        for (const QJsonValue& item :
             document.object().value(QLatin1String("responseData")).toArray())
            pairs << item.toObject().value(QLatin1String("sourceLanguage")).toString() +
                         QStringLiteral(" \u2192 ") +
                         item.toObject().value(QLatin1String("targetLanguage")).toString();
        return pairs;
    }
    for (const QJsonValue& language : document.array()) {
        const QString from = language.toObject().value(QLatin1String("code")).toString();
        // A language listed as its own target is left out: code "en" with targets "en" and "es"
        // gives the one line "en → es".
        for (const QJsonValue& to : language.toObject().value(QLatin1String("targets")).toArray())
            if (to.toString() != from)
                pairs << from + QStringLiteral(" \u2192 ") + to.toString();
    }
    return pairs;
}
} // namespace

ServersDialog::ServersDialog(const QString& path, QWidget* parent)
    : QDialog(parent), m_path(path), m_network(new QNetworkAccessManager(this)) {
    setObjectName(QStringLiteral("dlgServers"));
    setWindowTitle(tr("Translation Servers"));
    auto* layout = new QVBoxLayout(this);
    auto* where = new QLabel(tr("The servers in %1, asked in this order for the pairs this "
                                "computer cannot translate. The translation service reads the "
                                "file when it starts.")
                                 .arg(QDir::toNativeSeparators(path)),
                             this);
    where->setWordWrap(true);
    layout->addWidget(where);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstServers"));
    m_list->setAccessibleName(tr("Translation servers"));
    layout->addWidget(m_list);

    auto* form = new QFormLayout;
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbServerKind"));
    // The second argument is the item's data: Add stores it as the section's kind, and Check
    // compares that kind with "apy". The visible label can change freely, the data cannot.
    m_kind->addItem(QStringLiteral("LibreTranslate"), QStringLiteral("libretranslate"));
    m_kind->addItem(QStringLiteral("Apertium APy"), QStringLiteral("apy"));
    form->addRow(tr("&Kind:"), m_kind);
    m_url = new QLineEdit(this);
    m_url->setObjectName(QStringLiteral("edServerUrl"));
    m_url->setPlaceholderText(QStringLiteral("https://"));
    form->addRow(tr("&Address:"), m_url);
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("edServerKey"));
    m_key->setEchoMode(QLineEdit::Password);
    form->addRow(tr("API ke&y:"), m_key);
    layout->addLayout(form);

    auto* row = new QHBoxLayout;
    m_add = new QPushButton(tr("A&dd"), this);
    m_add->setObjectName(QStringLiteral("btServerAdd"));
    m_remove = new QPushButton(tr("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("btServerRemove"));
    m_check = new QPushButton(tr("&Check"), this);
    m_check->setObjectName(QStringLiteral("btServerCheck"));
    row->addWidget(m_add);
    row->addWidget(m_remove);
    row->addWidget(m_check);
    layout->addLayout(row);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("lbServerState"));
    m_state->setWordWrap(true);
    m_state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_state);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(m_add, &QPushButton::clicked, this, &ServersDialog::Add);
    connect(m_remove, &QPushButton::clicked, this, &ServersDialog::Remove);
    connect(m_check, &QPushButton::clicked, this, &ServersDialog::Check);
    connect(buttons, &QDialogButtonBox::accepted, this, &ServersDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ServersDialog::reject);
    // Comes last because Load already uses the list, the state label and the Add and Remove
    // buttons.
    Load();
}

void ServersDialog::Load() {
    std::ifstream in(QFile::encodeName(m_path).toStdString());
    if (!in) {
        m_readable = !QFileInfo::exists(m_path); // a missing file is an empty list
        if (!m_readable)
            m_state->setText(tr("%1 cannot be read; it is left as it is.").arg(m_path));
    } else if (std::string error; !ReadServiceConf(in, m_sections, error)) {
        // From here on Add and Remove stay disabled and Save refuses, so a file that was not
        // understood is never replaced by a partial copy.
        m_readable = false;
        m_state->setText(tr("%1 is not a settings file (line %2); it is left as it is.")
                             .arg(m_path, QString::fromStdString(error)));
    }
    m_add->setEnabled(m_readable);
    m_remove->setEnabled(m_readable);
    Fill();
}

void ServersDialog::Fill() {
    // Clearing also drops the current row, so a caller that wants one selected has to set it
    // afterwards.
    m_list->clear();
    for (const ConfSection& section : m_sections) {
        if (!IsServer(section))
            continue;
        // Both values go in with a single arg call: an address may hold a percent escape such as
        // %20, which a second call could take for a placeholder.
        auto* item =
            new QListWidgetItem(QStringLiteral("%1 (%2)").arg(QString::fromStdString(section.url),
                                                              QString::fromStdString(section.kind)),
                                m_list);
        // Sections that are not servers get no row, so a row number is not an index into
        // m_sections; the name is kept to find the section.
        item->setData(Qt::UserRole, QString::fromStdString(section.section));
    }
}

void ServersDialog::Add() {
    const QString url = m_url->text().trimmed();
    // Strict mode rejects a malformed address where the tolerant default would try to repair it.
    const QUrl parsed(url, QUrl::StrictMode);
    const bool plain = !url.contains(QRegularExpression(QStringLiteral("\\s"))) &&
                       !m_key->text().contains(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (!parsed.isValid() || parsed.host().isEmpty() || !plain ||
        (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https"))) {
        m_state->setText(tr("\"%1\" is not an http:// or https:// address.").arg(url));
        return;
    }
    ConfSection section;
    // A name the file does not use yet.
    for (int n = 1;; ++n) {
        // Takes the lowest free number: with "engine server1" and "engine server3" present, the
        // new one is "engine server2".
        section.section = std::string(kPrefix) + "server" + std::to_string(n);
        bool taken = false;
        for (const ConfSection& other : m_sections)
            taken = taken || other.section == section.section;
        if (!taken)
            break;
    }
    section.kind = m_kind->currentData().toString().toStdString();
    section.url = url.toStdString();
    section.key = m_key->text().trimmed().toStdString(); // the file keeps no outer blanks
    m_sections.push_back(section);
    m_url->clear();
    m_key->clear();
    m_state->setText(tr("Added %1; OK saves it.").arg(url));
    Fill();
    // The new section was appended and has the server prefix, so it is the last row; selecting it
    // lets Check be pressed at once.
    m_list->setCurrentRow(m_list->count() - 1);
}

void ServersDialog::Remove() {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const std::string name = item->data(Qt::UserRole).toString().toStdString();
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (it->section == name) {
            // Erasing invalidates the iterator, so the loop must end here.
            m_sections.erase(it);
            break;
        }
    Fill();
}

void ServersDialog::Check() {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const std::string name = item->data(Qt::UserRole).toString().toStdString();
    for (const ConfSection& section : m_sections) {
        if (section.section != name)
            continue;
        // Any kind other than "apy" is asked the LibreTranslate way.
        const bool apy = section.kind == "apy";
        QString base = QString::fromStdString(section.url);
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        const QUrl url(base + (apy ? QStringLiteral("/listPairs") : QStringLiteral("/languages")));
        QNetworkRequest request(url);
        // This limits the time without any data moving, not the length of the whole transfer.
        request.setTransferTimeout(kCheckTimeLimitMs);
        QNetworkReply* reply = m_network->get(request);
        // Aborting ends the reply with an error and still emits finished, so an oversized answer
        // is reported through Checked like any other failure.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > kMaxCheckBytes)
                reply->abort();
        });
        // The kind is captured now because the selection may change, or the section be removed,
        // before the answer comes.
        connect(reply, &QNetworkReply::finished, this, [this, reply, apy] { Checked(reply, apy); });
        m_state->setText(tr("Asking %1 for its pairs...").arg(url.toString()));
        return;
    }
}

void ServersDialog::Checked(QNetworkReply* reply, bool apy) {
    // The reply is still emitting its signal, so it is deleted only once control is back in the
    // event loop; until then it can be read below.
    reply->deleteLater();
    const QString server = reply->url().toString();
    // Covers HTTP error statuses as well as network failures, the time limit and the size abort.
    if (reply->error() != QNetworkReply::NoError) {
        m_state->setText(tr("%1 cannot be used: %2").arg(server, reply->errorString()));
        return;
    }
    const QStringList pairs = ListedPairs(reply->readAll(), apy);
    if (pairs.isEmpty()) {
        m_state->setText(tr("%1 lists no pairs.").arg(server));
        return;
    }
    m_state->setText(tr("%1 offers %2 pairs: %3")
                         .arg(server)
                         .arg(pairs.size())
                         .arg(pairs.join(QStringLiteral(", "))));
}

bool ServersDialog::Save(QString& error) {
    if (!m_readable) {
        error = tr("%1 was not read, so it is not written over.").arg(m_path);
        return false;
    }
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        error = tr("The folder of %1 cannot be made.").arg(m_path);
        return false;
    }
    // Written whole or not at all, readable by the user alone: it may hold
    // API keys.
    QSaveFile file(m_path);
    // All sections are passed, including those the list does not show, so they survive the save.
    const std::string text = WriteServiceConf(m_sections);
    // The order matters: permissions are narrowed before any key is written, and only commit
    // replaces the old file. A failure at any step skips the rest, and the uncommitted file is
    // discarded.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        error = tr("%1 cannot be written: %2").arg(m_path, file.errorString());
        return false;
    }
    return true;
}

// Closes the dialog only after a successful save; on failure it stays open, so the edits are kept
// and OK can be tried again.
void ServersDialog::accept() {
    QString error;
    if (!Save(error)) {
        m_state->setText(error);
        ShowMessage(error, windowTitle(), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    QDialog::accept();
}

} // namespace tolkoran::ui
