#include "TestSupport.h"

// Windows has no root whose permissions to shed and no mount namespace to make a small disk in: the tests that need
// these skip themselves when Usable() says no. Its folders already ignore letter case (Wine's too).

void MakeReachableByOrdinaryUser(const QString &) {}

ActAsOrdinaryUser::ActAsOrdinaryUser(const QString &) {}

ActAsOrdinaryUser::~ActAsOrdinaryUser() = default;

ScratchFileSystem::ScratchFileSystem(const QString &folder, const QByteArray &) : m_folder(folder.toUtf8()) {}

ScratchFileSystem::~ScratchFileSystem() = default;

void ScratchFileSystem::MakeReadOnly() {}

bool ScratchFileSystem::Fill(const QString &)
{
    return false;
}

CaseBlindFileSystem::CaseBlindFileSystem(const QString &folder) : m_folder(folder.toUtf8()), m_mounted(true) {}

CaseBlindFileSystem::~CaseBlindFileSystem() = default;
