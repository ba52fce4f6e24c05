#pragma once

#include "core/io/TargetName.h"
#include "core/settings/Settings.h"

// The steps of a save, or of any choice of a file, that speak to the user.

enum class MessageButton;
// Asks whether the unsaved changes of the window's document are saved first:
// Yes to save, No to discard them, Cancel to stay.
MessageButton askToSaveChanges(int helpContext);

// Asks the question the chosen name calls for (Msg::FileExistsOverwrite or
// Msg::UnusualExtension), and gives the name to write to.
TargetName chooseTargetName(const TargetNameRequest &request);

// replaceExisting, showing Msg::FileNotReplacedStart when the existing file
// stays. Returns the name the new content ends up under.
QString replaceExistingFile(const TargetName &target);

// storeSetting, showing what went wrong.
void writeSetting(WorkingDirectory directory, const QString &text);
// writeSetting of the folder of a chosen file, as the load and save commands
// do after the user picked a file.
void writeFolderOfFile(WorkingDirectory directory, const QString &filePath);
