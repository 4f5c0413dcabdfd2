/*
 * Fills the markers of a .docx or .odt template and shows or prints the result through the
 * installed office program. PreencheDocumento unpacks the zip with LeZip, replaces markers in the
 * XML parts with SubstituiMarcadores and packs it again with EscreveZip, all in memory. Viewing
 * and printing start from a file on disk: both find the program with ProgramaOffice and run it
 * with Executa. Printing waits for a PDF conversion and hands the bytes to a print sink, while
 * viewing returns once the program has started. Problems are raised as core::Exception with a text
 * for the user.
 */
#include "edoc/reports/ModeloTexto.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/PrintSession.h"

extern char** environ;

namespace modelo_texto {

namespace {

// 64 MiB (67,108,864 bytes), the largest unpacked size LeZip accepts for one entry. It is checked
// before Infla allocates its buffer.
constexpr std::uint32_t kMaiorParte = 64u << 20;

// Reads little-endian, as zip stores its numbers: bytes 34 12 give 0x1234. The cast to an unsigned
// byte keeps values from 0x80 up from being sign-extended. There is no bounds check here, so the
// caller must make sure the bytes exist.
std::uint32_t Le16(const std::string& b, std::size_t p) {
    return std::uint32_t(std::uint8_t(b[p])) | std::uint32_t(std::uint8_t(b[p + 1])) << 8;
}
std::uint32_t Le32(const std::string& b, std::size_t p) { return Le16(b, p) | Le16(b, p + 2) << 16; }
void Poe16(std::string& b, std::uint32_t v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}
void Poe32(std::string& b, std::uint32_t v) {
    Poe16(b, v & 0xFFFF);
    Poe16(b, v >> 16);
}

// Being [[noreturn]], it lets callers use it as a guard: the code after the call can rely on the
// condition having been met.
[[noreturn]] void Invalido(const std::string& modelo, const std::string& motivo) {
    throw core::Exception("O modelo \"" + modelo + "\" não é um documento .docx ou .odt que possa ser preenchido (" +
                          motivo + ").");
}

// Unpacks in a single call into a buffer of the size the directory declares. A stream that ends
// early, or needs more room than that, is rejected as damaged.
std::string Infla(const std::string& dados, std::size_t tamanho, const std::string& modelo) {
    std::string saida(tamanho, '\0');
    z_stream z{};
    // Negative window bits select raw deflate data, without the zlib header and checksum, which is
    // what a zip entry holds.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) Invalido(modelo, "descompressão");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = inflate(&z, Z_FINISH);
    const std::size_t escritos = z.total_out;
    inflateEnd(&z);
    if (r != Z_STREAM_END || escritos != tamanho) Invalido(modelo, "conteúdo comprimido danificado");
    return saida;
}

std::string Deflata(const std::string& dados) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw core::Exception("Não foi possível comprimir o documento.");
    // deflateBound gives the worst case for this stream, so one deflate call with Z_FINISH is
    // enough. The buffer is cut to the real length afterwards.
    std::string saida(deflateBound(&z, uLong(dados.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(z.total_out);
    deflateEnd(&z);
    if (r != Z_STREAM_END) throw core::Exception("Não foi possível comprimir o documento.");
    return saida;
}

// Makes a value fit for XML text and attributes. Working character by character, it never escapes
// its own output: "A&B" becomes "A&amp;B" once.
std::string Escapa(const std::string& s) {
    std::string r;
    for (char c : s) switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&apos;"; break;
            default: r += c;
        }
    return r;
}

}  // namespace

// Goes by the central directory, not by the local headers in sequence, and returns the entries in
// directory order. EscreveZip keeps that order. A problem in one entry rejects the whole template.
std::vector<Entrada> LeZip(const std::string& b, const std::string& modelo) {
    // The end-of-directory record is within the last 64 KiB + 22 bytes.
    if (b.size() < 22) Invalido(modelo, "não é um arquivo zip");
    std::size_t fim = std::string::npos;
    // Searches backwards from the last place where a 22-byte record fits. For a file of 100,000
    // bytes it tries 99,978 down to 34,443, since the closing comment can be at most 65,535 bytes
    // long.
    const std::size_t limite = b.size() > 65557 ? b.size() - 65557 : 0;
    for (std::size_t p = b.size() - 22 + 1; p-- > limite;)
        if (Le32(b, p) == 0x06054b50) {
            fim = p;
            break;
        }
    if (fim == std::string::npos) Invalido(modelo, "não é um arquivo zip");
    const std::uint32_t total = Le16(b, fim + 10);
    std::size_t p = Le32(b, fim + 16);
    std::vector<Entrada> entradas;
    for (std::uint32_t i = 0; i < total; ++i) {
        // A directory record has 46 fixed bytes, then name, extra field and comment. The size test
        // comes first so that the reads below stay inside the buffer.
        if (p + 46 > b.size() || Le32(b, p) != 0x02014b50) Invalido(modelo, "diretório do zip danificado");
        const std::uint32_t flags = Le16(b, p + 8), metodo = Le16(b, p + 10);
        const std::uint32_t comprimido = Le32(b, p + 20), tamanho = Le32(b, p + 24);
        const std::uint32_t n = Le16(b, p + 28), extra = Le16(b, p + 30), comentario = Le16(b, p + 32);
        const std::size_t local = Le32(b, p + 42);
        if (p + 46 + n > b.size()) Invalido(modelo, "diretório do zip danificado");
        Entrada e;
        e.nome = b.substr(p + 46, n);
        if (flags & 1) Invalido(modelo, "arquivo cifrado");
        // All ones in a size field means the real size is in a zip64 extra field, which is not
        // read here.
        if (comprimido == 0xFFFFFFFF || tamanho == 0xFFFFFFFF) Invalido(modelo, "zip64");
        // No part of a contract or a declaration comes near this; a bomb would.
        if (tamanho > kMaiorParte) Invalido(modelo, "parte grande demais: " + e.nome);
        if (local + 30 > b.size() || Le32(b, local) != 0x04034b50) Invalido(modelo, "entrada do zip danificada");
        // The local header carries its own name and extra lengths, and the extra length may differ
        // from the directory's. The start of the data is therefore computed from the local values.
        const std::size_t dados = local + 30 + Le16(b, local + 26) + Le16(b, local + 28);
        if (dados + comprimido > b.size()) Invalido(modelo, "entrada do zip danificada");
        const std::string bruto = b.substr(dados, comprimido);
        if (metodo == 0) {
            e.dados = bruto;
            // Remembered so that EscreveZip stores the entry uncompressed again. An .odt needs
            // this for its "mimetype" entry, which is expected first and uncompressed.
            e.comprimida = false;
        } else if (metodo == 8) {
            e.dados = Infla(bruto, tamanho, modelo);
        } else {
            Invalido(modelo, "método de compressão " + std::to_string(metodo));
        }
        // The checksum covers the unpacked bytes, so it tests stored and inflated entries alike.
        if (crc32(0, reinterpret_cast<const Bytef*>(e.dados.data()), uInt(e.dados.size())) != Le32(b, p + 16))
            Invalido(modelo, "soma de verificação de " + e.nome);
        entradas.push_back(std::move(e));
        // Steps over the variable fields too: a name of 8 bytes with no extra field or comment
        // moves on by 54.
        p += 46 + n + extra + comentario;
    }
    return entradas;
}

// Writes the local headers with their data and builds the directory alongside, appending it at the
// end. Sizes and checksum are known before each header is written, so no data descriptor follows
// the data.
std::string EscreveZip(const std::vector<Entrada>& entradas) {
    std::string zip, diretorio;
    for (const Entrada& e : entradas) {
        const std::string dados = e.comprimida ? Deflata(e.dados) : e.dados;
        // Taken from the unpacked data, as the format asks, even when the packed bytes are what
        // gets written.
        const std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.dados.data()), uInt(e.dados.size())));
        // Position of this local header from the start of the zip. The directory record repeats it
        // so that a reader can find the entry.
        const std::uint32_t local = std::uint32_t(zip.size());
        const std::uint32_t metodo = e.comprimida ? 8 : 0;
        // Local header: version 2.0, UTF-8 names, 01/01/1980 00:00.
        Poe32(zip, 0x04034b50);
        Poe16(zip, 20);
        Poe16(zip, 0x0800);
        Poe16(zip, metodo);
        Poe16(zip, 0);
        Poe16(zip, 0x21);
        Poe32(zip, crc);
        Poe32(zip, std::uint32_t(dados.size()));
        Poe32(zip, std::uint32_t(e.dados.size()));
        Poe16(zip, std::uint32_t(e.nome.size()));
        Poe16(zip, 0);
        zip += e.nome;
        zip += dados;
        Poe32(diretorio, 0x02014b50);
        Poe16(diretorio, 20);
        Poe16(diretorio, 20);
        Poe16(diretorio, 0x0800);
        Poe16(diretorio, metodo);
        Poe16(diretorio, 0);
        Poe16(diretorio, 0x21);
        Poe32(diretorio, crc);
        Poe32(diretorio, std::uint32_t(dados.size()));
        Poe32(diretorio, std::uint32_t(e.dados.size()));
        Poe16(diretorio, std::uint32_t(e.nome.size()));
        Poe16(diretorio, 0);
        Poe16(diretorio, 0);
        Poe16(diretorio, 0);
        Poe16(diretorio, 0);
        Poe32(diretorio, 0);
        Poe32(diretorio, local);
        diretorio += e.nome;
    }
    // Taken before the directory is appended, because the end record must give the place where the
    // directory starts.
    const std::uint32_t inicio = std::uint32_t(zip.size());
    zip += diretorio;
    Poe32(zip, 0x06054b50);
    Poe16(zip, 0);
    Poe16(zip, 0);
    Poe16(zip, std::uint32_t(entradas.size()));
    Poe16(zip, std::uint32_t(entradas.size()));
    Poe32(zip, std::uint32_t(diretorio.size()));
    Poe32(zip, inicio);
    Poe16(zip, 0);
    return zip;
}

// Word processors may split a marker over several text runs, with tags in between. The search
// therefore runs on the text without tags, and the replacement is mapped back to the XML. The tags
// inside a marker stay, so the XML keeps its nesting.
std::string SubstituiMarcadores(const std::string& xml, const Valores& valores) {
    // The characters outside tags, each with its place in the XML.
    std::string texto;
    // origem[k] is the XML position of texto[k]. If a tag of three bytes is followed by "Oi", the
    // two entries are 3 and 4.
    std::vector<std::size_t> origem;
    bool tag = false;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '<') tag = true;
        else if (xml[i] == '>' && tag) tag = false;
        else if (!tag) {
            texto += xml[i];
            origem.push_back(i);
        }
    }
    struct Troca {
        std::size_t inicio, fim;  // in `texto`
        std::string valor;
    };
    std::vector<Troca> trocas;
    for (const auto& [nome, valor] : valores) {
        // In the XML the angle brackets of a marker are written as entities, so the search uses
        // that form. The name goes in as given, without escaping, and must match exactly.
        const std::string marcador = "&lt;&lt;" + nome + "&gt;&gt;";
        for (std::size_t p = texto.find(marcador); p != std::string::npos; p = texto.find(marcador, p + marcador.size()))
            trocas.push_back({p, p + marcador.size(), Escapa(valor)});
    }
    if (trocas.empty()) return xml;
    // Matches were collected name by name; the overlap test below needs them in order of position.
    std::sort(trocas.begin(), trocas.end(), [](const Troca& a, const Troca& b) { return a.inicio < b.inicio; });
    std::vector<char> apaga(xml.size(), 0);
    std::vector<const std::string*> insere(xml.size(), nullptr);
    std::size_t ate = 0;
    for (const Troca& t : trocas) {
        // `ate` is the end of the last accepted match. Of two overlapping markers, the one that
        // starts first wins.
        if (t.inicio < ate) continue;  // inside one already replaced
        for (std::size_t k = t.inicio; k < t.fim; ++k) apaga[origem[k]] = 1;
        // The value goes where the marker's first character stood and takes the formatting of that
        // run. With NO in one run and ME in the next, the first run gets the whole value and the
        // second loses its part. The pointer stays valid because `trocas` no longer changes.
        insere[origem[t.inicio]] = &t.valor;
        ate = t.fim;
    }
    std::string saida;
    saida.reserve(xml.size());
    for (std::size_t i = 0; i < xml.size(); ++i) {
        // Insertion comes before the deletion test, since the position that receives the value is
        // itself marked for deletion.
        if (insere[i]) saida += *insere[i];
        if (!apaga[i]) saida += xml[i];
    }
    return saida;
}

// Only entries whose name ends in lowercase ".xml" are searched; pictures and other parts keep
// their content. Markers without a value in `valores` stay in the document as they are.
std::string PreencheDocumento(const std::string& bytes, const std::string& modelo, const Valores& valores) {
    std::vector<Entrada> entradas = LeZip(bytes, modelo);
    for (Entrada& e : entradas)
        if (e.nome.size() > 4 && e.nome.compare(e.nome.size() - 4, 4, ".xml") == 0)
            e.dados = SubstituiMarcadores(e.dados, valores);
    return EscreveZip(entradas);
}

// Goes through PATH in order and, within one folder, prefers "soffice" to "libreoffice". An empty
// answer means that neither was found as executable, and both callers turn that into an exception.
std::string ProgramaOffice() {
    const char* path = std::getenv("PATH");
    std::string caminhos = path ? path : "";
    std::size_t inicio = 0;
    while (inicio <= caminhos.size()) {
        const std::size_t fim = caminhos.find(':', inicio);
        const std::string dir =
            caminhos.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        // An empty PATH item, as between two colons, is skipped rather than taken as the current
        // folder.
        if (!dir.empty())
            for (const char* nome : {"soffice", "libreoffice"}) {
                const std::filesystem::path p = std::filesystem::path(dir) / nome;
                if (::access(p.c_str(), X_OK) == 0) return p.string();
            }
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    return {};
}

namespace {

// Runs the program with its arguments, never through a shell; waits when asked and
// answers its exit status (0 when not waited for).
int Executa(const std::vector<std::string>& argumentos, bool espera) {
    // The pointers refer to the strings in `argumentos`, which outlive the spawn. The list must
    // end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // The child reads nothing and its normal output is dropped; its error output is still
    // inherited.
    posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] has to be the path ProgramaOffice found. It
    // reports an error as its return value.
    const int r = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (r != 0) throw core::Exception("Não foi possível iniciar o OpenOffice.\r\nVerifique se este software está instalado!");
    if (!espera) return 0;
    int status = 0;
    // A signal can interrupt the wait; only that case is retried.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal has no exit status; -1 makes it count as a failure for a caller
    // that tests for zero.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Does not wait for the viewer, so the file must still exist after this returns for the program to
// open it.
void VisualizaNoOffice(const std::string& arquivo) {
    const std::string programa = ProgramaOffice();
    if (programa.empty())
        throw core::Exception("Não foi possível iniciar o OpenOffice.\r\nVerifique se este software está instalado!");
    Executa({programa, "--nologo", "--view", arquivo}, false);
}

// Converts the document to PDF in the private folder, reads it into memory, deletes it and
// delivers the bytes. The source document is left where it is.
void ImprimeComOffice(const std::string& arquivo, const std::string& titulo, print::PrintSink* sink) {
    const std::string programa = ProgramaOffice();
    if (programa.empty())
        throw core::Exception("Não foi possível iniciar o OpenOffice.\r\nVerifique se este software está instalado!");
    const std::filesystem::path origem(arquivo);
    const std::string pasta = print::PrivateFolder();
    if (Executa({programa, "--headless", "--norestore", "--convert-to", "pdf", "--outdir", pasta, arquivo}, true) != 0)
        throw core::Exception("Não foi possível acessar o modelo do OpenOffice.\r\nVerifique se existe layout do modelo "
                              "cadastrado ou se o mesmo não está sendo visualizado!");
    // The converter names its output after the source: "contrato.odt" becomes "contrato.pdf". The
    // open is tested as well, because an exit status of zero alone does not prove that the file
    // was written.
    const std::filesystem::path pdf = std::filesystem::path(pasta) / (origem.stem().string() + ".pdf");
    std::ifstream in(pdf, std::ios::binary);
    if (!in)
        throw core::Exception("Não foi possível acessar o modelo do OpenOffice.\r\nVerifique se existe layout do modelo "
                              "cadastrado ou se o mesmo não está sendo visualizado!");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    // Removal is best effort: the bytes are already in memory, so a failure to delete must not
    // stop the print.
    std::error_code ignorado;
    std::filesystem::remove(pdf, ignorado);
    // Asks the session for its sink only when the caller gave none, and holds it in a shared_ptr
    // so that it lives through the delivery.
    std::shared_ptr<print::PrintSink> sessao = sink ? nullptr : print::Session().Sink();
    (sink ? *sink : *sessao).DeliverPdf(bytes.str(), titulo, {true, {}, {}});
}

}  // namespace modelo_texto
