#pragma once
// TF_Verifica_Senha lives in the unit of the login confirmations; this header names it after its form file.
#include "shell/forms/U_Login_Confirmacao.h"
