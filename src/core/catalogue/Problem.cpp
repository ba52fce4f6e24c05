#include "core/catalogue/Problem.h"

#include "core/catalogue/MessageCatalogue.h"

QList<ProblemBox> problemBoxes(const Problem &problem, const QString &language)
{
    const auto text = [&language](Msg id) { return lookupMessage(language, id); };
    const QStringList &args = problem.arguments;
    const bool withHelp = problem.severity != Severity::Note;
    switch (problem.id) {
    case Msg::Uncatalogued:
        if (problem.caption != ProgramCaption::Count) {
            // All at once: a path may hold a "%2" of its own.
            const QString caption = programCaption(problem.caption, language);
            const QString composed = args.size() >= 3   ? caption.arg(args[0], args[1], args[2])
                                     : args.size() == 2 ? caption.arg(args[0], args[1])
                                     : args.size() == 1 ? caption.arg(args[0])
                                                        : caption;
            return {{problem.severity, composed, withHelp}};
        }
        return {{problem.severity, args.join(QString()), withHelp}};
    case Msg::UnexpectedError:
        // What the earlier version left to its error report: the generic
        // box, then the file with the reason.
        return {{problem.severity, text(Msg::UnexpectedError), withHelp},
                {Severity::Error, args.join(QStringLiteral(" : ")), false}};
    case Msg::CardFileAnomaly:
        // The catalogue has no words for a value out of bounds: the line as
        // read follows, with what the card takes instead.
        if (args.size() == 3)
            return {{problem.severity,
                     text(Msg::CardFileAnomaly) + QLatin1Char('\n') + args[0] + args[1] +
                         QStringLiteral(" : ") + text(Msg::FormatDefault) + QLatin1Char(' ') +
                         args[2],
                     withHelp}};
        // A number that cannot be read: its line and the value as read, not
        // the catalogue's advice about a missing ":".
        if (args.size() == 2) {
            QString label = args[0].trimmed();
            if (label.endsWith(u':'))
                label.chop(1);
            return {{problem.severity,
                     programCaption(ProgramCaption::CardFileNumberUnreadable, language)
                         .arg(label.trimmed(), args[1]),
                     withHelp}};
        }
        break;
    case Msg::FileNotAccessibleStart:
        return {
            {problem.severity,
             text(Msg::FileNotAccessibleStart) + args.value(0) + text(Msg::FileNotAccessibleEnd),
             withHelp}};
    case Msg::FileNotReplacedStart:
        return {{problem.severity,
                 text(Msg::FileNotReplacedStart) + args.value(0) + text(Msg::FileNotReplacedEnd) +
                     args.value(1),
                 withHelp}};
    case Msg::UnusualExtension:
        return {{problem.severity,
                 composeMessage(language, Msg::UnusualExtension, args.value(0), args.value(1)),
                 withHelp}};
    default:
        break;
    }
    return {{problem.severity, text(problem.id) + args.join(QString()), withHelp}};
}

QString severityName(Severity severity)
{
    switch (severity) {
    case Severity::Notice:
        return QStringLiteral("information");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Note:
        break;
    }
    return QStringLiteral("message");
}
