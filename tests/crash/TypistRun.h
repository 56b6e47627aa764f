#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QStringList>

// One run of the stand-in user (verres_typist), read line by line as it announces what it does.
class TypistRun
{
public:
    explicit TypistRun(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral(VERRES_TYPIST));
        m_process.setArguments(arguments);
        m_process.start();
        m_clock.start();
    }
    ~TypistRun()
    {
        // A closed standard input ends every mode that reads it.
        m_process.closeWriteChannel();
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    TypistRun(const TypistRun &) = delete;
    TypistRun &operator=(const TypistRun &) = delete;

    // Every complete line so far, with the milliseconds since the start when the test read it.
    const QList<QByteArray> &Lines() const { return m_lines; }
    const QList<qint64> &Times() const { return m_times; }

    // Waits, up to the deadline, for a line that starts with prefix (after those already seen when from is given).
    // Answers its index, or -1 when the process ended or the deadline passed first.
    qsizetype WaitFor(const QByteArray &prefix, qsizetype from = 0, int deadlineMs = 20000)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            for (qsizetype i = from; i < m_lines.size(); ++i) {
                if (m_lines[i].startsWith(prefix)) {
                    return i;
                }
            }
            const int left = deadlineMs - int(waited.elapsed());
            if (left <= 0 || !m_process.waitForReadyRead(left)) {
                Collect();
                for (qsizetype i = from; i < m_lines.size(); ++i) {
                    if (m_lines[i].startsWith(prefix)) {
                        return i;
                    }
                }
                return -1;
            }
            Collect();
        }
    }

    void Send(const QByteArray &line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(10000);
    }

    QByteArray Transcript() const { return m_lines.join('\n') + "\n--- stderr:\n" + m_stderr; }

private:
    void Collect()
    {
        m_pending += m_process.readAllStandardOutput();
        m_stderr += m_process.readAllStandardError();
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            m_lines.append(m_pending.left(end));
            m_times.append(m_clock.elapsed());
            m_pending.remove(0, end + 1);
        }
    }

    QProcess m_process;
    QElapsedTimer m_clock;
    QByteArray m_pending;
    QByteArray m_stderr;
    QList<QByteArray> m_lines;
    QList<qint64> m_times;
};
