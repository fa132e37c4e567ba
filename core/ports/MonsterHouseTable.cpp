/*
 * Registers the table under its namespace-qualified name, with a plain identifier beside it.
 */
#include "core/ports/MonsterHouseTable.h"

ENGINE_REGISTER_NAMED(MonsterHouse::IETable, "MonsterHouse::IETable", MonsterHouse_IETable)
