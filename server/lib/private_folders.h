#pragma once
// Whether another account could put, rename or replace an entry in a folder, or in a folder that holds
// it: the database's neighbours and a backup's copy are only as safe as the folders they lie in.

#include <QString>

#include <sys/types.h>

// Why another account could change entries in the real folder `folder` (no link on its path) or swap it
// through a folder that holds it; empty when none can. A folder is safe when it belongs to this account,
// to root or to `also_owner`, and no other account may write in it; the folders that hold it may also be
// written by others under the sticky bit, which keeps each account to its own entries; so may `folder`
// itself when `sticky_will_do`. Says which folder, why and the command that makes it fit.
QString folder_open_to_others(const QString& folder, uid_t also_owner, bool sticky_will_do);
