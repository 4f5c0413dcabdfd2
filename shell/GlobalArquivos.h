#pragma once
// Operating-system services of the global library on Linux: well-known folders,
// opening and printing a file with its associated program (xdg-open, lp), running a
// program and waiting for it, loading libraries, and merging PDFs (qpdf).
// There is no COM here: registering a library only checks that it loads and what it
// exports, and the PDF merge needs no component to be installed.
#include <string>
#include <vector>

// Shell folder identifiers the system asks for.
inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_APPDATA = 0x001A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_WINDOWS = 0x0024;
inline constexpr int CSIDL_SYSTEM = 0x0025;
inline constexpr int CSIDL_PROGRAM_FILES = 0x0026;

// The folder of the system's programs ("/usr/bin").
std::string DiretorioSistema();
// $TMPDIR or /tmp, ending with "/".
std::string DiretorioTemporario();
// The folder of a shell folder identifier; "" for one that has no Linux counterpart.
// The folder is not created.
std::string PastaEspecial(int csidl);
// The data folder shared by all users ("/var/lib").
std::string PastaDadosComuns();
// The full path of the file this code was linked into (the module, not the host).
std::string CaminhoModulo();
// There is no regsvr32 here: always "" (the current folder still becomes the system one).
std::string CaminhoRegsvr32();
bool AbreArquivo(const std::string& arquivo);
bool ImprimeArquivo(const std::string& arquivo);
// Runs the program with the parameters (split as a command line, quotes honoured,
// never through a shell) and waits; false when it could not be started.
bool ExecutaComoAdministrador(const std::string& programa, const std::string& parametros);
bool DLLDisponivel(const std::string& biblioteca);
void RegistraDLL(const std::string& texto, const std::string& biblioteca, bool registra, bool confirma);
void InstalaDLLsPDF(bool confirma);
// Merges the files, in order, into the temporary folder's `saida`; returns its path.
std::string UnePDFs(const std::vector<std::string>& arquivos, const std::string& saida);

// Splits a command line into arguments: blanks separate, double quotes group.
std::vector<std::string> DivideLinhaComando(const std::string& parametros);
