#include "batchoutcome.h"

#include <QVariantList>

QVariant BatchOutcome::toValue() const {
    QVariantList v{qint64(state)};
    if (state == State::Done) v << rows;
    if (state == State::Failed && error)
        v << qint64(error->errorClass()) << error->message() << error->failedStatement();
    return v;
}

std::optional<BatchOutcome> BatchOutcome::fromValue(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
    const QVariantList v = value.toList();
    const auto integer = [&v](qsizetype i) -> std::optional<qint64> {
        if (i >= v.size() || v.at(i).typeId() != QMetaType::LongLong) return std::nullopt;
        return v.at(i).toLongLong();
    };
    const std::optional<qint64> state = integer(0);
    if (!state) return std::nullopt;
    switch (State(*state)) {
        case State::NotRun:
        case State::Forgotten:
            if (v.size() != 1) return std::nullopt;
            return of(State(*state));
        case State::Done: {
            const std::optional<qint64> rows = integer(1);
            if (v.size() != 2 || !rows) return std::nullopt;
            return done(*rows);
        }
        case State::Failed: {
            const std::optional<qint64> errorClass = integer(1), statement = integer(3);
            if (v.size() != 4 || !errorClass || !WireError::isValidClass(*errorClass) || !statement ||
                v.at(2).typeId() != QMetaType::QString)
                return std::nullopt;
            return failed(
                WireError::ofBatchStatement(WireError::Class(*errorClass), v.at(2).toString(), *statement));
        }
    }
    return std::nullopt;
}
