// CardBook: the statements of the business-card book, without widgets. A card is a tComs row
// owned by the user whose name is in sUser; the book lists the user's own cards and every card
// with iShare 1 under a category node (all codes beginning with the node's), "98" being the
// recycle bin. Contacts (tCustoms.icusID), visits (tCustomWork.lmID) and fees (tFee.dtLink) point
// at the card's iID.
//
// Tile text: one card as the lines iID, iShare, sUser, sName, sCom and then "sDefN" + "sValueN" for
// every non-empty value, joined by CR. It is built once per listing; the first three lines are
// never drawn.
//
// Every value, name and code reaches SQL as a parameter. Writes that belong together go as one
// batch. Calls block; failures are shown with the book's messages.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class TDM;
class TClientQuery;

class CardBook {
public:
    static constexpr int ModuleCode = 5001;  // the window, the category type and the card counter
    static constexpr int ContactCounter = 5002, FeeCounter = 5003, VisitCounter = 5004;
    static constexpr int Slots = 15;

    static QString recycleBinCode() { return QStringLiteral("98"); }
    static QString recycleBinName() { return QStringLiteral("回收站"); }

    explicit CardBook(TDM& dm) : m_dm(dm) {}

    // The tiles of the cards under a category code for the login user, in the server's order.
    // Throws WireError.
    QStringList listTiles(const QString& code);
    // The tile text of the current row of an open tComs query.
    static QString tileText(const TClientQuery& row);
    // Line 1 of a tile: the card's id (empty for an empty cell), and line 3: its owner.
    static QString tileCardId(const QString& tile) { return tile.section(u'\r', 0, 0); }
    static QString tileOwner(const QString& tile) { return tile.section(u'\r', 2, 2); }
    bool ownsTile(const QString& tile) const;

    // Deletes a card with its contacts (one batch; visits and fees stay). Another user's card is
    // refused with a message; a failure is shown. True when the card is gone.
    bool deleteCard(const QString& tile, QWidget* parent = nullptr);
    // Moves the user's own cards among ids to a category (code and name together, one batch);
    // another user's cards stay, with a message. False when the batch failed (nothing moved).
    bool moveCards(const QStringList& ids, const QString& code, const QString& name,
                   QWidget* parent = nullptr);

    // The next id of a counter; nullopt (with a message) when it is missing or the call failed.
    std::optional<qint64> nextId(int counter, QWidget* parent = nullptr);

    // An amount as typed: blanks give 0, anything but digits and one point is refused (nullopt).
    // Rounded to two decimals.
    static std::optional<double> parseAmount(const QString& text);

private:
    TDM& m_dm;
};

// Lets only control characters and the given characters through as typed keys of an editor (the
// birthday and the amounts). Keys without text (arrows, Home) are not characters and pass.
void restrictTypedKeys(QWidget& editor, const QString& allowed);
// Refuses the given characters as typed keys of an editor (the blank in a card's short name).
void refuseTypedKeys(QWidget& editor, const QString& refused);
