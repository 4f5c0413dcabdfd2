#pragma once
// The global library, as the windows and layouts include it: every routine by the
// name the system calls it.
#include "shell/GlobalArquivos.h"
#include "shell/GlobalBoleto.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalDigitos.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/GlobalValidacoes.h"
#include "shell/U_DataModule_Library.h"
#include "shell/Variant.h"
