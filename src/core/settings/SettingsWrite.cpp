// What a failed write of the settings store tells the user.
#include "core/settings/Settings.h"

std::optional<Problem> settingWriteProblem(SettingWrite written)
{
    switch (written) {
    case SettingWrite::Stored:
        break;
    case SettingWrite::StoreUnavailable:
        return Problem{Msg::Uncatalogued, {QStringLiteral("unable to open key! exiting.")}};
    case SettingWrite::WriteRefused:
        return Problem{Msg::Uncatalogued,
                       {QStringLiteral("Vokira : écriture en registre refusée")},
                       Severity::Notice};
    }
    return std::nullopt;
}
