// Registers the utility components (AutoDestroy, PoolMember) by the names scene data use.
#pragma once

void RegisterUtilComponents();
