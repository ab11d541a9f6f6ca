#include "queryservice.h"

#include <QLoggingCategory>

#include "accountfunctions.h"
#include "jettranslator.h"
#include "serverdatabase.h"
#include "sessionstore.h"
#include "useraccounts.h"
#include "wireservice.h"

Q_LOGGING_CATEGORY(lcSql, "ordix.sql", QtWarningMsg)

namespace {

WireAnswer failure(quint32 id, const JetResult& r, const Session* session) {
    if (r.errorKind == JetErrorKind::GrantsRights)
        qCWarning(lcSql).noquote() << "refused: user" << (session ? session->userId : 0)
                                   << "without the right:" << r.error;
    // A refused statement too: a function the client's statements call that the list lacks shows here.
    if (r.errorKind == JetErrorKind::TimeLimit || r.errorKind == JetErrorKind::TooLarge ||
        r.errorKind == JetErrorKind::Stopped || r.errorKind == JetErrorKind::Refused)
        qCWarning(lcSql).noquote() << "user" << (session ? session->userId : 0) << ":" << r.error;
    return databaseError(id, r);
}

}  // namespace

// The tables that grant rights, the settings and other users' login rows are written only by a
// session holding the user administration, the right the administration's own functions
// (resetpassword, disableuser ...) ask for.
JetWriter QueryService::writerOf(const Session* session) {
    if (!session) return {};
    return {session->userId, m_accounts.administers(*session, {AccountFunctions::UserAdminModule})};
}

std::optional<WireAnswer> QueryService::refusedText(const WireRequest& request) {
    QString why;
    switch (request.kind) {
        case WireRequest::Kind::Query:
        case WireRequest::Kind::Execute:
            why = JetTranslator::refusedLength(request.statement);
            break;
        case WireRequest::Kind::Report:
            why = JetTranslator::refusedLength(request.name);  // the report's statement
            break;
        case WireRequest::Kind::Batch:
            for (qsizetype i = 0; i < request.statements.size() && why.isEmpty(); ++i)
                if (why = JetTranslator::refusedLength(request.statements[i].statement); !why.isEmpty())
                    return WireAnswer::batchError(request.id, WireError::Class::Refused, why, int(i));
            break;
        default:
            break;
    }
    if (why.isEmpty()) return std::nullopt;
    return WireAnswer::error(request.id, WireError::Class::Refused, why);
}

WireAnswer QueryService::handle(const WireRequest& request, const Session* session) {
    const quint32 id = request.id;
    if (request.kind == WireRequest::Kind::Function) {
        const ServerFunction* f = ServerFunctions::find(request.service, request.name);
        if (!f)
            return WireAnswer::error(id, WireError::Class::BadRequest,
                                     QStringLiteral("unknown function \"%1\"").arg(request.name));
        FunctionContext ctx{m_database, m_counters,    m_sessions, m_accounts, id,
                            session,    request.token, m_files,    m_batches};
        return f->handler(ctx, request.args);
    }

    QString openError;
    bool busy = false;
    ServerDatabase::Lease c = m_database.clientConnection(&openError, m_watch, &busy);
    if (!c && busy) return WireAnswer::error(id, WireError::Class::Busy, openError);
    if (!c)
        return WireAnswer::error(id,
                                 m_database.isClosed()                      ? WireError::Class::Maintenance
                                 : request.kind == WireRequest::Kind::Query ? WireError::Class::Unreadable
                                                                            : WireError::Class::Storage,
                                 QStringLiteral("database unavailable: %1").arg(openError));

    switch (request.kind) {
        case WireRequest::Kind::Query: {
            qCDebug(lcSql).noquote() << "query" << request.statement;
            const JetResult r =
                c->run(request.statement, request.params,
                       {request.skip, request.countOnly, true, request.selectionRows, m_answerLimit});
            m_passedLimit =
                r.errorKind == JetErrorKind::TooLarge && m_answerLimit < qint64(WireFrame::MaxPayloadSize);
            if (m_passedLimit) return WireAnswer::error(id, WireError::Class::Refused, r.error);
            if (!r.ok()) return failure(id, r, session);
            if (request.countOnly) return WireAnswer::rowCount(id, r.rowCount);
            WireAnswer answer = r.encoded.isEmpty() ? WireAnswer::ofDataset(id, r.dataset)
                                                    : WireAnswer::ofEncodedDataset(id, r.encoded);
            if (request.skip > 0) answer.statementRows = r.statementRows;
            return answer;
        }
        case WireRequest::Kind::Execute: {
            qCDebug(lcSql).noquote() << "execute" << request.statement;
            const JetResult r = c->run(request.statement, request.params, {}, writerOf(session));
            if (!r.ok()) return failure(id, r, session);
            return WireAnswer::rowsAffected(id, r.rowsAffected);
        }
        case WireRequest::Kind::Batch: {
            QList<JetBatchStatement> statements;
            statements.reserve(request.statements.size());
            for (const BatchStatement& s : request.statements) {
                qCDebug(lcSql).noquote() << "batch" << s.statement;
                statements.append({s.statement, s.params, s.expectedRows});
            }
            const JetResult r = c->runBatch(statements, writerOf(session));
            if (!r.ok()) return failure(id, r, session);
            return WireAnswer::rowsAffected(id, r.rowsAffected);
        }
        default:
            return WireAnswer::error(id, WireError::Class::BadRequest,
                                     QStringLiteral("not a query-service request"));
    }
}
