#include "cardbook.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "cardmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "wireerror.h"

QStringList CardBook::listTiles(const QString& code) {
    // Codes are digits; the prefix is still bound, never spliced.
    TClientQuery& q = m_dm.dmNormal().cltQuery6;
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT * FROM tComs WHERE (sSortNo LIKE :a  AND sUser=:b) OR (sSortNo LIKE :c  AND iShare=1)");
    const QString prefix = code + QStringLiteral("%");
    q.Params.item(0) = prefix;
    q.Params.item(1) = m_dm.CurrentUserName;
    q.Params.item(2) = prefix;
    q.Open();
    QStringList tiles;
    while (!q.Eof()) {
        tiles << tileText(q);
        q.Next();
    }
    q.Close();
    return tiles;
}

QString CardBook::tileText(const TClientQuery& row) {
    QStringList lines{row.field(u"iID").asString(), row.field(u"iShare").asString(),
                      row.field(u"sUser").asString(), row.field(u"sName").asString(),
                      row.field(u"sCom").asString()};
    for (int n = 1; n <= Slots; ++n) {
        const QString value = row.field(QStringLiteral("sValue%1").arg(n)).asString();
        if (!value.isEmpty()) lines << row.field(QStringLiteral("sDef%1").arg(n)).asString() + value;
    }
    return lines.join(u'\r');
}

bool CardBook::ownsTile(const QString& tile) const {
    return tileOwner(tile).compare(m_dm.CurrentUserName, Qt::CaseInsensitive) == 0;
}

bool CardBook::deleteCard(const QString& tile, QWidget* parent) {
    if (!ownsTile(tile)) {
        ui::Dialogs::show(parent, cards::msg::CardNotOwnDelete);
        return false;
    }
    const qint64 id = tileCardId(tile).toLongLong();
    ClientBatch b(m_dm.dmNormal().pool());
    // A card that is no longer the user's takes nothing with it.
    ClientParams& card =
        b.add(QStringLiteral("DELETE FROM tComs WHERE iID=:a AND sUser=:b"), ClientBatch::MustChangeRow);
    card.item(0) = id;
    card.item(1) = m_dm.CurrentUserName;
    b.add(QStringLiteral("DELETE FROM tCustoms WHERE icusID=:a")).item(0) = id;
    return b.tryExec(cards::msg::CardDeleteFailed, parent);
}

bool CardBook::moveCards(const QStringList& ids, const QString& code, const QString& name, QWidget* parent) {
    if (ids.isEmpty()) return true;
    ClientBatch b(m_dm.dmNormal().pool());
    for (const QString& id : ids) {
        ClientParams& p =
            b.add(QStringLiteral("UPDATE tComs SET sSortNo=:a,sSortName=:b WHERE iID=:c AND sUser=:d"));
        p.item(0) = code;
        p.item(1) = name;
        p.item(2) = id.toLongLong();
        p.item(3) = m_dm.CurrentUserName;
    }
    if (!b.tryExec(cards::msg::CardMoveFailed, parent)) return false;
    const qint64 left = ids.size() - b.RowsAffected();
    if (left > 0) ui::Dialogs::show(parent, cards::msg::CardNotOwnMove, {QString::number(left)});
    return true;
}

std::optional<qint64> CardBook::nextId(int counter, QWidget* parent) {
    int id = -1;
    try {
        id = m_dm.dmNormal().NextRecordId(counter);
    } catch (const WireError& e) {
        const auto [text, args] = RecordIds::failureText(e, cards::msg::CardSaveFailed);
        QueryFailure::showText(*text, args, parent);
        return std::nullopt;
    }
    if (id < 0) {
        ui::Dialogs::show(parent, cards::msg::CardNoCounter);
        return std::nullopt;
    }
    return id;
}

std::optional<double> CardBook::parseAmount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    for (QChar c : t)
        if (!c.isDigit() && c != u'.') return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    // + 0.0 turns a rounded -0 into 0.
    return std::round(v * 100.0) / 100.0 + 0.0;
}

namespace {

// Keeps the given characters (refuse false) or all others (refuse true) out of an editor.
class TypedKeyFilter : public QObject {
public:
    TypedKeyFilter(QObject* parent, QString characters, bool refuse)
        : QObject(parent), m_characters(std::move(characters)), m_refuse(refuse) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            for (QChar c : text)
                if (c.unicode() >= 32 && m_characters.contains(c) == m_refuse) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_characters;
    bool m_refuse;
};

}  // namespace

void restrictTypedKeys(QWidget& editor, const QString& allowed) {
    editor.installEventFilter(new TypedKeyFilter(&editor, allowed, false));
}

void refuseTypedKeys(QWidget& editor, const QString& refused) {
    editor.installEventFilter(new TypedKeyFilter(&editor, refused, true));
}
