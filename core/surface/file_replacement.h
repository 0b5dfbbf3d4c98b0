#pragma once
// Replacing a file as a save does: the picture, an exercise or level drawn in the
// studio, the checker's pictures and worksheets.
#include <QByteArray>
#include <QString>

namespace surface {

// Replaces the file of that name (or creates it) with bytes, so that a failure or a
// kill at any moment leaves either the old file or the new one, whole. The new
// content is written to a hidden file beside it whose name no other save uses,
// ".NAME.XXXXXX.saving" (NAME shortened where the whole would be too long for a
// name), and is then renamed over the old one. Leftovers of saves to that name that
// were cut short are removed first; a save still running keeps its own. The new
// file keeps the old one's permissions.
//
// Where the folder takes no new file (it is read-only, or sticky and the file is
// another user's) but the file itself may be written, it is rewritten in place.
//
// A link is followed only where a stranger cannot have planted it: in a folder
// that others may write, only a link of the user's own or of the folder's owner.
//
// False when nothing could be written: the name is no regular file, a read-only
// file, a link that is not followed, or the disk refused.
bool replaceRegularFile(const QString& path, const QByteArray& bytes);

// The same for a save the user asked for: a failure throws surface::Error
// ("Cannot create file NAME"), which the user is shown.
void saveReplacing(const QString& path, const QByteArray& bytes);

}  // namespace surface
