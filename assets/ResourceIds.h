// Resource ids shared by assets/KVB.rc and the C++ code that loads the resources.
#pragma once

// The first icon in the file is the one Explorer shows for KVB.exe.
#define IDI_APP 1
#define IDB_SPLASH 101
#define IDR_ABOUT_LEFT 201
#define IDR_ABOUT_RIGHT 202
