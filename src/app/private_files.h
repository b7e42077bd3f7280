#pragma once
// The folders and files the program makes for its users are readable by their owner only: scans,
// results and preferences say who was graded and how, and the working directory may be shared.

#include <QFileDevice>
#include <QString>

inline constexpr QFileDevice::Permissions kPrivateFolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions kPrivateFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes the folder and its missing parents, each level it makes readable by its owner only; levels
// that exist are left as they are. True when the folder is there afterwards.
bool make_private_folder(const QString& path);
