// A client's statements run in a process of their own, so that whatever a statement does it can be
// ended at its limit.
//
// SQLite asks whether to stop only at the jumps of its program, and much of what a statement may
// do runs between two of them: a comparison or a copy of a text of tens of MB, an IN list of
// thousands of such comparisons, a row of thousands of columns. No question asked inside the
// process can bound that for every statement; ending the process does. Each worker is the
// server's own program started with `--statement-worker` over a socket pair: the same connection
// set-up, translator, functions, collations, authorizer and limits as the server's own client
// connection (JetConnection), one statement (or batch) at a time. The server keeps every turn,
// queue, budget and account; the worker keeps its connection and its prepared statements between
// requests, as a pooled connection does.
//
// While a statement runs the server watches it as JetWatch says, from outside: past the time
// limit, and a second for the worker to stop it and answer as it would itself, the worker is
// killed and the statement answered TimeLimit; the server stopping kills it at once; its client
// gone asks it to stop and kills it a second later. A killed worker's write was never committed
// (SQLite's write-ahead log leaves a transaction out until its commit is whole, and the kernel
// frees its locks), so the file is whole and nothing of it is written. A write that has begun to
// commit is given a few seconds more to end as one. The next lease starts a fresh worker.
// A worker's memory is bounded by the system (its address space), not by the server's trust in
// the statement; one that dies of it answers TooLarge.
#pragma once

#include <sys/types.h>

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

#include "jetconnection.h"

class StatementWorker {
public:
    struct Setup {
        QString program;   // the server's own program
        QString database;  // the file the worker's connection opens
        JetConnectionOptions options;
        // The most address space the worker takes (the file's map, its cache and a statement's work).
        qint64 addressSpaceBytes = 0;
    };

    // A worker started and its connection open; null with *error set (the connection's own error,
    // or why the process did not start). It waits for the worker as long as `watch` lets the
    // statement it is for run (none: 30 s); *late (when given) tells a worker not started by then
    // from one that cannot start.
    static std::unique_ptr<StatementWorker> start(const Setup& setup, QString* error,
                                                  const JetWatch* watch = nullptr, bool* late = nullptr);
    ~StatementWorker();
    StatementWorker(const StatementWorker&) = delete;
    StatementWorker& operator=(const StatementWorker&) = delete;

    // As JetConnection's, under `watch` (none when null).
    JetResult run(const QString& jet, const SqlParams& params, const JetQueryOptions& options,
                  JetWriter writer, const JetWatch* watch);
    JetResult runBatch(const QList<JetBatchStatement>& statements, JetWriter writer, const JetWatch* watch);

    // False once the worker was ended or lost: it serves no further request.
    bool usable() const { return m_fd >= 0; }
    // Whether the last statement was ended by killing its worker (its connection's log not bounded).
    bool killed() const { return m_killed; }
    pid_t processId() const { return m_pid; }

    // The worker's side: serves requests on the descriptor until the server closes it. The
    // program's main() calls it for `--statement-worker`; returns the exit code.
    static int serve(int argc, char** argv);
    static constexpr const char* Switch = "--statement-worker";

    // How long past its deadline, or past being asked to stop, a statement may take to answer
    // before its worker is killed; and how long a commit begun may take.
    static constexpr int StopGraceMs = 1000;
    static constexpr int CommitGraceMs = 3500;

private:
    class Inbox;
    StatementWorker(pid_t pid, int fd);
    // A request: what QDataStream wrote of it, then its long values as they lie.
    JetResult exchange(const QByteArray& streamed, const std::vector<QByteArrayView>& loose,
                       const JetWatch* watch);
    void end(bool kill);

    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_killed = false;
    std::unique_ptr<Inbox> m_inbox;
};
