#pragma once
// PricesForm: the prices screen's rows (the priced catalogue items, filtered by a search) and
// its edits of the price book. The book itself lives in the estimate that Main owns, which prices
// with it; the form reads it from there and hands every edit back, so the two never disagree.

#include "pricebook.h"

#include <QAbstractListModel>
#include <QString>
#include <QUrl>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Main;

class PricesForm : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY bookChanged FINAL)
    // YYYY-MM-DD, or empty for none
    Q_PROPERTY(QString date READ date NOTIFY bookChanged FINAL)
    Q_PROPERTY(QString symbol READ symbol NOTIFY bookChanged FINAL)
    Q_PROPERTY(QString currency READ currency NOTIFY bookChanged FINAL)
    // The labour rate as a fraction of the materials, as typed: "0.4".
    Q_PROPERTY(QString labourText READ labourText NOTIFY bookChanged FINAL)
    Q_PROPERTY(bool builtIn READ builtIn NOTIFY bookChanged FINAL)
    // What the last import brought, while it can still be taken back; empty otherwise.
    Q_PROPERTY(QString importSummary READ importSummary NOTIFY importChanged FINAL)
    // Rows whose item name holds this text, in any case; all rows while it is empty.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged FINAL)

public:
    enum Role { RowRole = Qt::UserRole, ItemRole, UnitRole, PriceTextRole, BuiltInTextRole, EditedRole };
    Q_ENUM(Role)

    explicit PricesForm(Main &main, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString name() const;
    QString date() const;
    QString symbol() const;
    QString currency() const;
    QString labourText() const;
    bool builtIn() const;
    QString search() const { return m_search; }
    void setSearch(const QString &search);

    // Each edit returns why it was refused (the book then stays as it was), or empty.
    Q_INVOKABLE QString setPrice(int row, const QString &text);
    Q_INVOKABLE QString setName(const QString &name);
    Q_INVOKABLE QString setDate(const QString &date);
    Q_INVOKABLE QString setSymbol(const QString &symbol);
    Q_INVOKABLE QString setCurrency(const QString &code);
    Q_INVOKABLE QString setLabour(const QString &text);
    Q_INVOKABLE void resetToBuiltIn();
    // A book in JSON or CSV; a CSV one keeps the name, date, symbol and labour rate in use. The
    // book it replaces is kept until the next change of the book, for undoImport.
    Q_INVOKABLE QString importFile(const QUrl &file);
    // Back to the book the last import replaced; false when there is none to go back to.
    Q_INVOKABLE bool undoImport();
    QString importSummary() const { return m_importSummary; }
    // "json" or "csv".
    Q_INVOKABLE QString exportText(const QString &format) const;
    // Hands the book in use to the share sheet, as "json" or "csv".
    Q_INVOKABLE void share(const QString &format) const;

    // The whole book at once (read at start); the estimate prices with it from now on.
    void setBook(const korvane::PriceBook &book);

signals:
    void bookChanged();
    void searchChanged();
    void importChanged();
    // The estimate took a new book; Main keeps it on disk and passes the new total on.
    void bookApplied();

private:
    using Check = std::optional<std::string> (*)(std::string_view);
    // One of the book's texts, checked unless it may be empty and is; blanks around it dropped.
    QString editText(std::string korvane::PriceBook::*field, const QString &text, Check check, bool mayBeEmpty);
    void apply(korvane::PriceBook book, bool edit);
    void forgetImport();
    void filter();

    const korvane::PriceBook &book() const;

    Main &m_main;
    QString m_search;
    std::optional<korvane::PriceBook> m_beforeImport;  // what undoImport goes back to
    QString m_importSummary;
    std::vector<int> m_rows;  // the worksheet rows shown, in catalogue order
};
