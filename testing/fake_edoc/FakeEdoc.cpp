/*
 * Runs a loopback document server on one thread that accepts a connection, reads one HTTP request,
 * answers it and closes. Atende picks the answer in a fixed order: an injected failure, a scripted
 * reply, then Responde, which works on the documents and NFS-e kept in Estado. The public FakeEdoc
 * methods change or read that same state from the caller's thread, so both sides take the mutex m.
 * NFS-e may also be mirrored in a database table, which is read again before they are answered or
 * looked up. The constructor prepares port, certificate and table before it starts the thread, and
 * the destructor joins the thread before releasing them.
 */
#include "testing/fake_edoc/FakeEdoc.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <sstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "testing/fake_edoc/Danfe.h"
#include "testing/fake_edoc/Verificacao.h"
#include "testing/tls/ServidorTls.h"

namespace fake_edoc {

namespace {

// Works byte by byte; the cast is needed because tolower is undefined for a negative char, which
// UTF-8 bytes can be.
std::string Minusculo(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Maiusculo(std::string s) {
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "+" becomes a space and "%41" becomes "A"; "%C3%A9" gives the two bytes of "é". A broken escape
// such as "%zz" or a final "%4" is kept as written, and the hex test before stoi keeps it from
// throwing.
std::string Decodifica(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The result has at least one part, and empty parts are kept: "a&&b" gives "a", "" and "b".
// Callers rely on this when they read the first part without a test. sep must not be empty, or the
// search would not move forward.
std::vector<std::string> Divide(const std::string& s, const std::string& sep) {
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    for (;;) {
        auto p = s.find(sep, inicio);
        partes.push_back(s.substr(inicio, p - inicio));
        if (p == std::string::npos) return partes;
        inicio = p + sep.size();
    }
}

// Pairs arrive already split and are decoded here, so an encoded "&" or "=" inside a value does
// not cut it. A name without "=" gets an empty value, and a repeated name keeps its last one.
void ParesNomeValor(const std::vector<std::string>& pares, std::map<std::string, std::string>& destino) {
    for (const auto& par : pares) {
        if (par.empty()) continue;
        auto igual = par.find('=');
        if (igual == std::string::npos) {
            destino[Decodifica(par)] = "";
        } else {
            destino[Decodifica(par.substr(0, igual))] = Decodifica(par.substr(igual + 1));
        }
    }
}

std::string Agora(int diasAdiante = 0) {
    std::time_t t = std::time(nullptr) + std::time_t(diasAdiante) * 86400;
    std::tm tm{};
    // The re-entrant form is used because the server thread and a thread that builds a FakeEdoc
    // may both be here; localtime shares one buffer.
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &tm);
    return b;
}

// The lot number of a TX2 lot: the value of its "NumLote=" line, when there is one.
std::string NumeroLote(const std::string& texto) {
    for (auto linha : Divide(texto, "\n")) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        auto igual = linha.find('=');
        // The name is compared without regard to case and the first match wins. An empty result
        // makes "envia" number the lot itself.
        if (igual != std::string::npos && (Minusculo(linha.substr(0, igual)) == "numlote" || Minusculo(linha.substr(0, igual)) == "idlote"))
            return linha.substr(igual + 1);
    }
    return {};
}

// An answer's body and HTTP status, used for scripted and computed answers alike. The default lets
// a return with just a body mean status 200.
struct Roteirada {
    std::string corpo;
    int status = 200;
};

// A one-page PDF whose only text is `texto` (printable ASCII), as the server renders a
// document: enough for a reader to count its pages and find whose it is.
std::string PdfDeUmaPagina(const std::string& texto) {
    // Parentheses and backslashes are dropped because they delimit and escape a PDF string; left
    // in, they could end the text early.
    std::string limpo;
    for (char c : texto)
        if (c >= 32 && c < 127 && c != '(' && c != ')' && c != '\\') limpo += c;
    const std::string conteudo = "BT /F1 14 Tf 72 770 Td (" + limpo + ") Tj ET\n";
    // The position in this array is the object number minus one, and the texts refer to each other
    // by number: "2 0 R" is the second entry. Reordering means renumbering these references.
    const std::string objetos[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(conteudo.size()) + " >>\nstream\n" + conteudo + "endstream"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> posicoes;
    for (std::size_t i = 0; i < std::size(objetos); ++i) {
        // Byte offsets are taken before each object is written; the cross-reference table below
        // has to name exactly these positions.
        posicoes.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // One more than the objects, because entry 0 is the head of the free list that the format
    // requires.
    pdf += "xref\n0 " + std::to_string(posicoes.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t p : posicoes) {
        char linha[24];
        // A cross-reference entry is exactly 20 bytes: ten offset digits, a space, five generation
        // digits, a space, the letter, a space and the newline. The buffer leaves room for the
        // terminator.
        std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", p);
        pdf += linha;
    }
    pdf += "trailer\n<< /Size " + std::to_string(posicoes.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

// The name must match in case, unlike in Parametro, and a missing field looks the same as an empty
// one.
std::string Requisicao::Campo(const std::string& nome) const {
    auto it = campos.find(nome);
    return it == campos.end() ? std::string{} : it->second;
}

// Searches the raw query on each call, comparing names without case; the first match wins and just
// its value is decoded. A missing name and one without a value both give an empty string.
std::string Requisicao::Parametro(const std::string& nome) const {
    for (const auto& par : Divide(consulta, "&")) {
        auto igual = par.find('=');
        std::string n = igual == std::string::npos ? par : par.substr(0, igual);
        if (Minusculo(n) == Minusculo(nome)) return igual == std::string::npos ? "" : Decodifica(par.substr(igual + 1));
    }
    return {};
}

// Everything the server thread and the public methods share. Options, socket, port and TLS context
// are set before the thread starts and then stay as they are, so they are read without the lock;
// the members after m need it.
struct FakeEdoc::Estado {
    Opcoes opcoes;
    int fd = -1;
    int porta = 0;
    std::filesystem::path certificado;
    SSL_CTX* ctx = nullptr;
    // Atomic because the destructor sets it on one thread while Serve reads it on another without
    // the mutex.
    std::atomic<bool> parar{false};
    std::thread thread;

    mutable std::mutex m;
    std::vector<Requisicao> requisicoes;
    // Scripted answers by path, first in first out; the path "*" stands for all of them.
    std::map<std::string, std::deque<Roteirada>> roteiros;
    // The failure to play on a path and how many more requests it will hit.
    std::map<std::string, std::pair<Falha, int>> falhas;
    std::string vencimento = Agora(365);
    std::string respostaDfe = "137";
    std::string modo = "Normal";
    std::string ambiente = "Homologação";
    std::map<std::string, Documento> documentos;
    std::map<std::string, std::string> xmlFornecedor;
    // Outcomes by access key. Each is erased when a sent document uses it.
    std::map<std::string, Desfecho> desfechos;
    // Outcomes a session named by document number, once each.
    std::map<std::string, Desfecho> desfechosNumero;
    // The numbers the authority holds for an NF-e (issuer/model/series/number -> key).
    std::map<std::string, std::string> numerosTomados;
    // Reported in the getconfig answer; the numbering of documents here does not depend on it.
    bool numeracaoAutomatica = false;

    static std::string ChaveNumeracao(const Numeracao& n) {
        return n.emitente + "/" + n.modelo + "/" + n.serie + "/" + n.numero;
    }
    // Gives the same string from an access key alone, by handing NumeracaoDe a document that holds
    // nothing else. "resolve" needs it, as it has the key but not the document as sent.
    static std::string ChaveNumeracao(const std::string& chave) {
        DocumentoLote d;
        d.chave = chave;
        return ChaveNumeracao(NumeracaoDe(d));
    }
    // The key that already holds this note's number, when it is another one.
    std::optional<std::string> NumeroTomado(const DocumentoLote& d, const Numeracao& n) const {
        // A number held by the same key is no conflict, so a note can be sent again. Other kinds
        // of document, and notes without a number, are not checked.
        if (d.tipo != "nfe" || n.numero.empty()) return std::nullopt;
        auto it = numerosTomados.find(ChaveNumeracao(n));
        if (it == numerosTomados.end() || it->second == d.chave) return std::nullopt;
        return it->second;
    }
    void TomaNumero(const Numeracao& n, const std::string& chave) {
        // try_emplace keeps the first key that took the number; a later one does not replace it.
        if (!n.numero.empty()) numerosTomados.try_emplace(ChaveNumeracao(n), chave);
    }
    // The receipt of a lot as the authority numbers it, 15 digits.
    static std::string Recibo(const std::string& lote) {
        // Keeps the lot's last nine digits and pads them to twelve behind "500": lot "42" gives
        // "500000000000042". Letters and signs in the lot are skipped.
        std::string digitos;
        for (char c : lote)
            if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
        if (digitos.size() > 9) digitos = digitos.substr(digitos.size() - 9);
        return "500" + std::string(12 - std::min<std::size_t>(12, digitos.size()), '0') + digitos;
    }
    // NFS-e the server holds: "cnpj/integration id" -> handle.
    std::map<std::string, std::string> handlesNFSe;
    // NFS-e sent in a lot, by handle; the outcome a test named for an integration id.
    std::map<std::string, NFSeRecebida> nfses;
    // Situations by integration id, each used up by the first RPS that arrives with that id.
    std::map<std::string, std::string> desfechosNFSe;
    long proximoHandle = 9001;
    // Stays null when no database file was configured; the NFS-e then live in memory alone and the
    // helpers that use it return at once.
    std::unique_ptr<db::Database> banco;

    // The file's table of NFS-e; made when it is not there yet.
    void AbreBancoNFSe() {
        if (opcoes.bancoNFSe.empty()) return;
        banco = std::make_unique<db::Database>();
        // No alias: the document manager finds its own "EdocNFSe" connection, never this one.
        banco->SetName("FakeEdocNFSe");
        banco->Params().Add("DATABASE NAME=" + opcoes.bancoNFSe.string());
        banco->Open();
        // Counting the rows is the test for the table: when the count throws, the table is
        // created.
        try {
            Executa("SELECT COUNT(*) FROM TspdNFSe", {});
        } catch (const std::exception&) {
            Executa("CREATE TABLE TspdNFSe (handle NUMBER(10), cnpj VARCHAR2(20), idintegracao VARCHAR2(20), "
                    "nrps VARCHAR2(20), serie VARCHAR2(5), situacao VARCHAR2(20), nprotocolo VARCHAR2(100), "
                    "dtautorizacao VARCHAR2(20), nnota VARCHAR2(20), codverificacao VARCHAR2(20))",
                    {});
        }
    }
    // One statement with its values bound in order (:P1, :P2...).
    void Executa(const std::string& sql, const std::vector<std::string>& valores) {
        db::Query q(banco.get());
        q.SQL().Add(sql);
        // The values fill P1, P2 and so on by position, so their order must follow the numbering
        // in the statement.
        for (std::size_t i = 0; i < valores.size(); ++i)
            q.ParamByName("P" + std::to_string(i + 1))->SetAsString(valores[i]);
        q.ExecSQL();
    }
    void GravaNFSe(const NFSeRecebida& n) {
        if (!banco) return;
        // Delete and insert serve a new note and a changed one alike and leave a single row for
        // the handle. The row is rebuilt from the seven columns below, so the table's other
        // columns end up null.
        Executa("DELETE FROM TspdNFSe WHERE handle = :P1", {n.handle});
        Executa("INSERT INTO TspdNFSe (handle, cnpj, idintegracao, nrps, serie, situacao, nprotocolo) "
                "VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7)",
                {n.handle, n.cnpj, n.idIntegracao, n.nrps, n.serie, n.situacao, n.protocolo});
    }
    void ApagaNFSe(const std::string& handle) {
        if (banco) Executa("DELETE FROM TspdNFSe WHERE handle = :P1", {handle});
    }
    // What the file says of each NFS-e now (its situation and protocol win over memory).
    void LeNFSes() {
        if (!banco) return;
        db::Query q(banco.get());
        q.SQL().Add("SELECT TO_CHAR(handle) HANDLE, situacao, nprotocolo FROM TspdNFSe");
        q.Open();
        // The file wins for situation and protocol, so a change made there by another program is
        // seen at the next request. Rows whose handle is not in memory are passed over, and notes
        // without a row keep what memory says. TO_CHAR is there because the map is keyed by text.
        for (; !q.Eof(); q.Next()) {
            auto it = nfses.find(q.FieldByName("HANDLE")->AsString());
            if (it == nfses.end()) continue;
            it->second.situacao = q.FieldByName("SITUACAO")->AsString();
            it->second.protocolo = q.FieldByName("NPROTOCOLO")->AsString();
        }
    }
    int proximoLote = 1;
    // One counter for authorisations, cancellations, closings and voided ranges. It is added to
    // 135000000000000, so the first protocol is 135000000000001 and no two are equal.
    long proximoProtocolo = 1;

    void FazCertificado() {
        // Process id and port keep servers that run side by side from writing the same
        // certificate, which is why the port must be known before this is called.
        certificado = opcoes.pasta / ("fake-edoc-" + std::to_string(::getpid()) + "-" + std::to_string(porta) + ".pem");
        ctx = testing_tls::ServidorAutoassinado(certificado);
    }

    // One accepted connection. A null ssl means plain text, and buffer holds bytes that were
    // received but not yet consumed by LeRequisicao.
    struct Conexao {
        int fd;
        SSL* ssl = nullptr;
        std::string buffer;
        bool Le() {
            pollfd pf{fd, POLLIN, 0};
            // TLS may already hold decrypted bytes that poll cannot see on the socket. Without the
            // SSL_pending test the read would wait up to five seconds for data that has already
            // arrived.
            if (!ssl || SSL_pending(ssl) == 0)
                if (::poll(&pf, 1, 5000) <= 0) return false;
            char b[8192];
            int n = ssl ? SSL_read(ssl, b, sizeof b) : int(::read(fd, b, sizeof b));
            if (n <= 0) return false;
            buffer.append(b, std::size_t(n));
            return true;
        }
        void Escreve(const std::string& s) {
            std::size_t feito = 0;
            // A write may take just part of the text, so it goes on from where it stopped. An
            // error ends it quietly, as the client may have left.
            while (feito < s.size()) {
                int n = ssl ? SSL_write(ssl, s.data() + feito, int(s.size() - feito))
                            : int(::write(fd, s.data() + feito, s.size() - feito));
                if (n <= 0) return;
                feito += std::size_t(n);
            }
        }
    };

    // Returns false when the client closes, stays silent for five seconds or sends a malformed
    // head; Atende then closes without an answer and the request is not recorded.
    bool LeRequisicao(Conexao& c, Requisicao& r) {
        std::size_t fim;
        while ((fim = c.buffer.find("\r\n\r\n")) == std::string::npos)
            if (!c.Le()) return false;
        auto linhas = Divide(c.buffer.substr(0, fim), "\r\n");
        // Removes the head and its blank line but leaves whatever part of the body came in the
        // same read.
        c.buffer.erase(0, fim + 4);
        auto partes = Divide(linhas[0], " ");
        if (partes.size() < 2) return false;
        r.metodo = partes[0];
        auto q = partes[1].find('?');
        r.caminho = partes[1].substr(0, q);
        r.consulta = q == std::string::npos ? "" : partes[1].substr(q + 1);
        for (std::size_t i = 1; i < linhas.size(); ++i) {
            auto dp = linhas[i].find(':');
            if (dp == std::string::npos) continue;
            std::string valor = linhas[i].substr(dp + 1);
            while (!valor.empty() && valor.front() == ' ') valor.erase(0, 1);
            // Header names are stored in lower case, so lookups elsewhere must use lower case too.
            // A repeated header keeps its last value.
            r.cabecalhos[Minusculo(linhas[i].substr(0, dp))] = valor;
        }
        std::size_t tamanho = 0;
        if (auto it = r.cabecalhos.find("content-length"); it != r.cabecalhos.end()) {
            // A length that is no number, or beyond any body a client sends, ends the connection.
            const std::string& v = it->second;
            if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos) return false;
            // The limit of nine digits checked above keeps the number at 999999999 or less, so
            // stoul cannot overflow or throw.
            tamanho = std::stoul(v);
        }
        // The body is read by Content-Length alone; without that header it is taken as empty.
        while (c.buffer.size() < tamanho)
            if (!c.Le()) return false;
        r.corpo = c.buffer.substr(0, tamanho);
        // A form is name=value pairs joined by "&"; a whole encoded block decodes to lines.
        if (r.corpo.find('=') == std::string::npos && !r.corpo.empty()) {
            // A body with no raw "=" was encoded as one block: "Serie%3D1%0D%0ANFIni%3D5" decodes
            // to two lines and gives Serie "1" and NFIni "5". Each line is cut at its first "=",
            // so a value may contain more of them.
            std::string texto = Decodifica(r.corpo);
            std::vector<std::string> pares;
            for (auto l : Divide(texto, "\n")) {
                if (!l.empty() && l.back() == '\r') l.pop_back();
                auto igual = l.find('=');
                if (igual != std::string::npos) r.campos[l.substr(0, igual)] = l.substr(igual + 1);
            }
        } else {
            ParesNomeValor(Divide(r.corpo, "&"), r.campos);
        }
        LeCookie(r);
        return true;
    }

    // Expects the cookie header to begin with ManagerAPIWeb, whose value is itself a list of pairs
    // joined by "&". cookieValido is set after the four names are found, so a header that stops
    // short leaves it as it was.
    void LeCookie(Requisicao& r) {
        auto it = r.cabecalhos.find("cookie");
        if (it == r.cabecalhos.end()) return;
        std::string v = it->second;
        const std::string prefixo = "ManagerAPIWeb=";
        if (v.rfind(prefixo, 0) != 0) return;
        v.erase(0, prefixo.size());
        if (!v.empty() && v.back() == ';') v.pop_back();
        ParesNomeValor(Divide(v, "&"), r.cookie);
        bool completo = r.cookie.count("cnpj") && r.cookie.count("grupo") && r.cookie.count("usuario") &&
                        r.cookie.count("senha");
        if (!completo) return;
        // With no credentials configured, a cookie that has the four names is accepted whatever
        // their values.
        if (!opcoes.credenciais) {
            r.cookieValido = true;
            return;
        }
        const Credenciais& k = *opcoes.credenciais;
        r.cookieValido = r.cookie["cnpj"] == k.cnpj && r.cookie["grupo"] == k.grupo &&
                         r.cookie["usuario"] == k.usuario && r.cookie["senha"] == k.senha;
    }

    // Builds the error text as "ERRO", the exception's class and its message, parted by the
    // delimiter. Many refusals travel with status 200, so a client has to read the body to notice
    // them.
    std::string Excecao(const std::string& classe, const std::string& mensagem) const {
        const std::string& d = opcoes.delimitador;
        return "ERRO" + d + classe + d + mensagem;
    }

    // One consult line. The reader takes the fields by position, so empty ones keep their
    // delimiters and the order must not change.
    std::string Linha(const Documento& doc, bool comXml) const {
        const std::string& d = opcoes.delimitador;
        // Positions in the 44-digit key: the series is three digits from 22 and the number nine
        // digits from 25, both with their zeros, so note 1234 reads "000001234". Another length
        // leaves both fields empty.
        std::string numero = doc.chave.size() == 44 ? doc.chave.substr(25, 9) : "";
        std::string serie = doc.chave.size() == 44 ? doc.chave.substr(22, 3) : "";
        std::string linha = doc.protocolo + d + doc.chave + d + doc.cstat + d + doc.motivo + d + doc.situacao + d +
                            (doc.email.empty() ? "N" : "S") + d + doc.email + d + doc.dataCancelamento + d +
                            doc.dataAutorizacao + d + numero + d + serie + d + doc.protocoloCancelamento;
        // A manifest's consult also names its closing, the line closed by a delimiter.
        if (Mdfe(doc.chave)) return linha + d + doc.dataEncerramento + d + doc.protocoloEncerramento + d;
        if (comXml) {
            // The delimiter is added even when the note is not authorised and has no XML, so the
            // field exists but is empty. Xml supplies the "]]>" that closes the CDATA opened here.
            linha += d;
            if (doc.situacao == "AUTORIZADA") linha += "<![CDATA[" + Xml(doc);
        }
        return linha;
    }

    // The model is the two digits at position 20 of the key.
    static bool Mdfe(const std::string& chave) { return chave.size() == 44 && chave.substr(20, 2) == "58"; }

    // The authorised document as the server keeps it (a CT-e by its model, 57, in the key;
    // an MDF-e by 58).
    static std::string Xml(const Documento& doc) {
        // The returned text ends in "]]>", which suits Linha. Callers that send the bare XML cut
        // the last three characters, so a change to this ending must be made there too.
        const bool cte = doc.chave.size() == 44 && doc.chave.substr(20, 2) == "57";
        const bool mdfe = Mdfe(doc.chave);
        const std::string raiz = mdfe ? "mdfe" : cte ? "cte" : "nfe";
        const std::string doc_ = mdfe ? "MDFe" : cte ? "CTe" : "NFe";
        return "<" + raiz + "Proc versao=\"4.00\"><" + doc_ + "><inf" + doc_ + " Id=\"" + doc_ + doc.chave + "\"/></" +
               doc_ + "><prot" + doc_ + "><infProt><nProt>" + doc.protocolo + "</nProt></infProt></prot" + doc_ +
               "></" + raiz + "Proc>]]>";
    }

    // Basic authentication with the configured user and password (any, when none is set).
    bool BasicValido(const Requisicao& r) const {
        if (!opcoes.credenciais) return true;
        return BasicDe(r, opcoes.credenciais->usuario, opcoes.credenciais->senha);
    }
    // The supplier XML's own user, when the server was given one; else the server's.
    bool AcessoXmlValido(const Requisicao& r) const {
        if (!opcoes.acessoXml) return BasicValido(r);
        return BasicDe(r, opcoes.acessoXml->first, opcoes.acessoXml->second);
    }
    static bool BasicDe(const Requisicao& r, const std::string& usuario, const std::string& senha) {
        const std::string par = usuario + ":" + senha;
        // Base64 takes four characters for each three bytes begun, plus one for the terminator
        // EVP_EncodeBlock writes. "a:b" needs 5 bytes here, and the resize to the returned length,
        // 4, drops the terminator before the comparison.
        std::string b64(4 * ((par.size() + 2) / 3) + 1, '\0');
        b64.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                                        reinterpret_cast<const unsigned char*>(par.data()),
                                                        static_cast<int>(par.size()))));
        auto a = r.cabecalhos.find("authorization");
        return a != r.cabecalhos.end() && a->second == "Basic " + b64;
    }

    // The server's own answers, under the lock.
    Roteirada Responde(const Requisicao& r) {
        // The rendered documents are fetched by their address alone, as a browser would.
        if (r.caminho.rfind("/pdf/", 0) == 0) {
            // Drops the five characters of "/pdf/"; with ".pdf" gone too, what remains is the
            // access key or RPS number that "imprime" put in the address.
            std::string nome = r.caminho.substr(5);
            if (nome.size() > 4 && nome.substr(nome.size() - 4) == ".pdf") nome.resize(nome.size() - 4);
            // An NF-e it was sent is drawn from its TX2; anything else is named only.
            if (auto it = documentos.find(nome); it != documentos.end() && !it->second.texto.empty())
                return {DanfeDaNFe(it->second.texto, {it->second.chave, it->second.protocolo,
                                                      it->second.dataAutorizacao, it->second.situacao})};
            return {PdfDeUmaPagina("DANFE " + nome)};
        }
        // The taxpayer registration lookup authenticates by basic authentication, not by
        // the cookie: every CNPJ asked for is an enabled registration of that state.
        if (r.caminho == "/ManagerAPIWeb/nfe/conscad") {
            if (!BasicValido(r)) return {"", 401};
            const std::string cnpj = r.Parametro("CNPJConsCad"), uf = r.Parametro("UF");
            // The registration is made up from the question: the IE is the CNPJ's first nine
            // digits, so 12345678000195 gets 123456780.
            return {"<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma "
                    "ocorrência</xMotivo><UF>" + uf + "</UF><CNPJ>" + cnpj + "</CNPJ><infCad><IE>" + cnpj.substr(0, 9) +
                        "</IE><CNPJ>" + cnpj + "</CNPJ><UF>" + uf + "</UF><cSit>1</cSit><xNome>CONTRIBUINTE " + cnpj +
                        "</xNome></infCad></infCons></retConsCad>",
                    200};
        }
        // A supplier's NF-e by key, asked as the XML source window asks: basic authentication
        // and the company's CNPJ and group in headers of their own, the same as in the query.
        if (r.caminho == "/ManagerAPIWeb/nfe/xml" && r.cabecalhos.count("authorization") && !r.cookieValido) {
            if (!AcessoXmlValido(r))
                return {Excecao("EspdManAuthenticationException", "Usuário, senha ou grupo inválidos."), 401};
            auto cabecalho = [&](const char* nome) {
                auto it = r.cabecalhos.find(nome);
                return it == r.cabecalhos.end() ? std::string() : it->second;
            };
            // The headers must repeat the query's CNPJ and group. An empty CNPJ is refused even
            // when the query's is empty as well.
            if (cabecalho("cnpj").empty() || cabecalho("cnpj") != r.Parametro("cnpj") ||
                cabecalho("grupo") != r.Parametro("grupo") || cabecalho("encode") != "true")
                return {Excecao("EspdManParametroException", "CNPJ ou grupo não informados."), 200};
            // The manager refuses a key that is not 44 digits before it looks for the note.
            const std::string chave = r.Parametro("ChaveNota");
            if (chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos)
                return {Excecao("EspdManParametroException", "Chave de acesso inválida: " + chave)};
            // Supplier notes are kept apart from the documents sent here; they come from
            // DefineXmlFornecedor and go back exactly as loaded.
            auto it = xmlFornecedor.find(chave);
            if (it == xmlFornecedor.end())
                return {Excecao("EspdManNFeHandleNotFoundException", "Nota não encontrada: " + r.Parametro("ChaveNota"))};
            return {it->second};
        }
        // The requests handled below this point need a valid cookie. The rendered pages, the
        // registration lookup and the supplier XML were dealt with above because they identify the
        // caller differently or not at all.
        if (!r.cookieValido)
            return {Excecao("EspdManAuthenticationException", "Usuário, senha ou grupo inválidos."), 200};
        // The server's print manager takes a coupon to print ("chave", "Visao").
        if (r.caminho == "/ManagerAPIWeb/printmanager")
            return {r.Campo("chave").empty() ? Excecao("EspdManPrintException", "Chave não informada") : "OK"};
        auto partes = Divide(r.caminho, "/");  // "", "ManagerAPIWeb", kind, operation
        if (partes.size() != 4 || partes[1] != "ManagerAPIWeb")
            return {Excecao("EspdManNotFoundException", "Recurso não encontrado: " + r.caminho), 404};
        const std::string tipo = partes[2];
        const std::string op = partes[3];
        // A lower-case copy for words that stand alone in the query, such as getconfig, so their
        // case does not matter.
        const std::string consulta = Minusculo(r.consulta);
        if (tipo == "nfse") {
            // An empty result means the operation has no NFS-e form of its own, and the common
            // answers below take it.
            if (auto resposta = RespondeNFSe(r, op)) return *resposta;
        }
        if (tipo == "cte") {
            if (auto resposta = RespondeCTe(r, op)) return *resposta;
        }
        if (op == "status")
            return {"[Status]\r\nAMBIENTE=" + ambiente + ";\r\nMODOATUAL=" + modo +
                    ";\r\nSCAN=107|Serviço Paralisado sem Previsão;\r\nNORMAL=107|Serviço em Operação;\r\n"
                    "[Estatística]\r\nTempoMedio=1\r\n"};
        if (op == "modo") {
            if (consulta.find("getvencimentocertificado") != std::string::npos) return {vencimento};
            if (consulta.find("getconfig") != std::string::npos)
                return {"AMBIENTE=2|MODOOPERACAO=" + std::string(modo == "FSDA" ? "FSDA" : "NORMAL") +
                        "\r\nNumeroAutomatico=" + std::string(numeracaoAutomatica ? "1" : "0") + "\r\n"};
            // A new mode is stored as given and stays for later status and mode requests; without
            // the parameter the current one is reported.
            if (auto m = r.Parametro("Modo"); !m.empty()) {
                modo = m;
                return {"OK"};
            }
            return {"MODOATUAL=" + modo};
        }
        // Must stand before the general "envia", which would take this text for a lot of
        // documents.
        if (op == "envia" && r.Campo("arquivo") == "Documento=dfe") {
            // The DF-e synchronisation of the company's received documents: the distribution
            // service's status code and its text, or an exception the session scripted.
            if (respostaDfe.find("EXCEPTION") != std::string::npos) return {respostaDfe};
            const char* texto = respostaDfe == "138"   ? "Documento(s) localizado(s)"
                                : respostaDfe == "656" ? "Rejeicao: Consumo Indevido"
                                                       : "Nenhum documento localizado";
            return {respostaDfe + opcoes.delimitador + texto};
        }
        if (op == "envia") {
            std::string texto = r.Campo("arquivo");
            std::string lote = NumeroLote(texto);
            // A lot without a number of its own gets the next one, so a later consult by lot can
            // still find its documents.
            if (lote.empty()) lote = std::to_string(proximoLote++);
            std::vector<std::string> chavesDoLote;
            for (const DocumentoLote& recebido : DocumentosDoLote(texto, tipo)) {
                const std::string& chave = recebido.chave;
                chavesDoLote.push_back(chave);
                // A key sent again reuses its record and moves to the new lot, so a consult by the
                // old lot no longer lists it.
                Documento& doc = documentos[chave];
                doc.chave = chave;
                doc.lote = lote;
                // Configured defaults come first: "AUTORIZADA" gives code 100 and a date, another
                // situation gives 103 and no date. An outcome found below overrides them.
                doc.situacao = opcoes.situacaoEnvio;
                doc.cstat = opcoes.situacaoEnvio == "AUTORIZADA" ? "100" : "103";
                doc.motivo = opcoes.situacaoEnvio == "AUTORIZADA" ? "Autorizado o uso da NF-e" : "Lote recebido";
                doc.protocolo = std::to_string(135000000000000 + proximoProtocolo++);
                doc.dataAutorizacao = opcoes.situacaoEnvio == "AUTORIZADA" ? Agora() : "";
                doc.detalhe.clear();
                // The text is kept for an NF-e because the /pdf/ page is drawn from it; other
                // documents get the page that just names them.
                doc.texto = recebido.tipo == "nfe" ? recebido.texto : std::string();
                const Numeracao numeracao = NumeracaoDe(recebido);
                // The first source that applies decides: an outcome named by number, a refusal by
                // Verifica, a number already taken, then an outcome named by key. An outcome by
                // key that is not reached stays stored for the next time that key is sent.
                std::optional<Desfecho> desfecho;
                // A number a session named plays its road whatever the note holds.
                if (auto d = desfechosNumero.find(numeracao.numero); d != desfechosNumero.end()) {
                    desfecho = d->second;
                    desfechosNumero.erase(d);
                } else if (auto recusa = Verifica(recebido)) {
                    desfecho = Desfecho{recusa->situacao, recusa->cstat, recusa->motivo};
                    doc.detalhe = recusa->detalhe;
                } else if (auto duplicada = NumeroTomado(recebido, numeracao)) {
                    // The refusal names the key that holds the number and the receipt derived from
                    // this lot.
                    desfecho = Desfecho{"REJEITADA", "539", TextoDoCodigo("539", *duplicada, Recibo(lote))};
                    doc.detalhe = "número " + numeracao.numero + " já autorizado na chave " + *duplicada;
                } else if (auto d = desfechos.find(chave); d != desfechos.end()) {
                    desfecho = d->second;
                    desfechos.erase(d);
                }
                if (desfecho) {
                    doc.situacao = desfecho->situacao;
                    doc.cstat = desfecho->cstat;
                    doc.motivo = desfecho->motivo;
                    // The date is worked out again because the outcome may differ from the
                    // configured default either way.
                    doc.dataAutorizacao = doc.situacao == "AUTORIZADA" ? Agora() : "";
                    // The authority gives no protocol to what it refuses.
                    if (doc.situacao == "REJEITADA") doc.protocolo.clear();
                    if (!doc.detalhe.empty())
                        std::fprintf(stderr, "fake-edoc: %s %s %s: %s (%s)\n", tipo.c_str(), chave.c_str(),
                                     doc.cstat.c_str(), doc.motivo.c_str(), doc.detalhe.c_str());
                }
                // A refused note leaves its number free, so a corrected one can use it; an
                // authorised or denied one holds it.
                if (recebido.tipo == "nfe" && (doc.situacao == "AUTORIZADA" || doc.situacao == "DENEGADA"))
                    TomaNumero(numeracao, chave);
            }
            // The MDF-e reply names each manifest of the lot on a line of its own.
            if (tipo == "mdfe") {
                std::string corpo;
                for (const auto& chave : chavesDoLote)
                    corpo += lote + opcoes.delimitador + chave + opcoes.delimitador + documentos[chave].situacao + "\r\n";
                return {corpo};
            }
            return {lote};
        }
        if (op == "consulta" && tipo == "mdfe") {
            // The manifest's XML, or its cancellation's, by key.
            const std::string campos = Minusculo(r.Parametro("Campos"));
            const std::string filtro = r.Parametro("Filtro");
            // Looked up before the field is examined; both answers below use the record, so the
            // test that follows must come before them. Consults for other fields go on to the
            // common consult.
            auto it = documentos.find(filtro.rfind("chave=", 0) == 0 ? filtro.substr(6) : std::string());
            if ((campos == "xml" || campos == "xmlcancdestinatario") && it == documentos.end())
                return {Excecao("EspdManMDFeHandleNotFoundException", "MDFe não encontrado: " + filtro)};
            if (campos == "xml") return {Xml(it->second).substr(0, Xml(it->second).size() - 3)};
            if (campos == "xmlcancdestinatario")
                return {"<![CDATA[<procCancMDFe versao=\"3.00\"><retEventoMDFe><nProt>" +
                        it->second.protocoloCancelamento + "</nProt></retEventoMDFe></procCancMDFe>]]>"};
        }
        if (op == "consulta") {
            std::string filtro = r.Parametro("Filtro");
            std::string corpo;
            // Lists the lot's documents in key order, with XML for the authorised ones. A lot
            // nobody sent gives an empty body, not an error.
            if (filtro.rfind("lote=", 0) == 0) {
                for (const auto& [chave, doc] : documentos)
                    if (doc.lote == filtro.substr(5)) corpo += Linha(doc, true) + "\r\n";
                return {corpo};
            }
            if (filtro.rfind("chave=", 0) == 0) {
                auto it = documentos.find(filtro.substr(6));
                if (it == documentos.end())
                    return {Excecao("EspdManNFeHandleNotFoundException", "Nota não encontrada: " + filtro.substr(6))};
                return {Linha(it->second, false)};
            }
            return {Excecao("EspdManFilterException", "Filtro inválido")};
        }
        // Tries both spellings in the form because Campo compares case, then the query. When none
        // is there the key is empty and the callers answer that the note was not found.
        auto chaveDoPedido = [&] {
            std::string k = r.Campo("chaveNota");
            if (k.empty()) k = r.Campo("ChaveNota");
            if (k.empty()) k = r.Parametro("ChaveNota");
            return k;
        };
        // Stands before the common cancellation and e-mail because a manifest's replies have
        // another shape.
        if (tipo == "mdfe" && (op == "cancela" || op == "encerra" || op == "inccond" || op == "email")) {
            // The events of an authorised manifest: "protocol|code|text" for a cancellation.
            auto it = documentos.find(chaveDoPedido());
            if (it == documentos.end())
                return {Excecao("EspdManMDFeHandleNotFoundException", "MDFe não encontrado: " + chaveDoPedido())};
            Documento& doc = it->second;
            const std::string& d = opcoes.delimitador;
            if (op == "email") return {"OK,Email enviado para " + r.Campo("EmailDestinatario")};
            if (doc.situacao != "AUTORIZADA")
                return {Excecao("EspdManEventoException", "Rejeicao: MDF-e nao autorizado (" + doc.situacao + ")")};
            // Taken before the checks below, so a refused event uses up a protocol number as well.
            const std::string protocolo = std::to_string(135000000000000 + proximoProtocolo++);
            if (op == "cancela") {
                // size counts bytes, so an accented letter in UTF-8 counts as two of the fifteen.
                if (r.Campo("Justificativa").size() < 15)
                    return {protocolo + d + "215" + d + "Rejeicao: Justificativa com menos de 15 caracteres"};
                doc.situacao = "CANCELADA";
                doc.cstat = "135";
                doc.motivo = "Evento registrado e vinculado a MDF-e";
                doc.protocoloCancelamento = protocolo;
                doc.dataCancelamento = Agora();
                return {protocolo + d + "135" + d + "Evento registrado e vinculado a MDF-e"};
            }
            if (op == "inccond") {
                // The event's schema takes the driver's CPF as its 11 digits.
                const std::string cpf = r.Campo("CPFCondutor");
                if (cpf.size() != 11 || !std::all_of(cpf.begin(), cpf.end(), [](unsigned char c) { return std::isdigit(c); }))
                    return {protocolo + d + "215" + d + "Rejeicao: Falha no Schema XML"};
            }
            if (op == "encerra") {
                // Closing changes the situation, so a later cancellation, driver or second closing
                // is refused by the test for "AUTORIZADA" above. Adding a driver changes nothing
                // in the record.
                doc.situacao = "ENCERRADA";
                doc.cstat = "135";
                doc.motivo = "Evento registrado e vinculado a MDF-e";
                doc.protocoloEncerramento = protocolo;
                doc.dataEncerramento = Agora();
            }
            return {"OK" + d + "135" + d + protocolo};
        }
        if (op == "resolve" || op == "descarta" || op == "cancela" || op == "xml") {
            std::string chave = chaveDoPedido();
            auto it = documentos.find(chave);
            if (it == documentos.end())
                return {Excecao("EspdManNFeHandleNotFoundException", "Nota não encontrada: " + chave)};
            Documento& doc = it->second;
            if (op == "xml") return {Xml(doc).substr(0, Xml(doc).size() - 3)};
            if (op == "descarta") {
                // doc refers to the erased record from here on and must not be used again. The
                // note's number stays taken, so another key with that number is still refused with
                // 539.
                documentos.erase(it);
                return {"OK"};
            }
            if (op == "cancela") {
                doc.situacao = "CANCELADA";
                doc.cstat = "135";
                doc.motivo = "Evento registrado e vinculado a NF-e";
                doc.protocoloCancelamento = std::to_string(135000000000000 + proximoProtocolo++);
                doc.dataCancelamento = Agora();
                const std::string& d = opcoes.delimitador;
                return {"OK" + d + "135" + d + doc.protocoloCancelamento + d + doc.dataCancelamento};
            }
            // Just "resolve" gets this far. It turns a received document into an authorised one;
            // one in another situation is left as it is and still answered "OK".
            if (doc.situacao == "RECEBIDA") {
                doc.situacao = "AUTORIZADA";
                doc.cstat = "100";
                doc.motivo = "Autorizado o uso da NF-e";
                doc.dataAutorizacao = Agora();
                // Authorising here has to take the number too, as "envia" does, or a second note
                // could be authorised under it.
                if (tipo == "nfe") numerosTomados.try_emplace(ChaveNumeracao(doc.chave), doc.chave);
            }
            return {"OK"};
        }
        if (op == "inutiliza") {
            // The authority grants the range (status 102) with a protocol of its own.
            if (r.Campo("NFIni").empty() || r.Campo("NFFin").empty() || r.Campo("Serie").empty())
                return {Excecao("EspdManInutilizacaoException", "Rejeicao: faixa incompleta")};
            const std::string protocolo = std::to_string(135000000000000 + proximoProtocolo++);
            return {protocolo + "|102|Inutilizacao de numero homologado,Inutilização de número homologado (" + tipo +
                    " " + r.Campo("Serie") + ": " + r.Campo("NFIni") + "-" + r.Campo("NFFin") + ")"};
        }
        if (op == "imprime") {
            // The PDF's address (url=1), else the server prints it on its printer.
            if (r.Parametro("url") != "1" && r.Parametro("Url") != "1") return {"OK"};
            // An NFS-e is named by its RPS number and not checked; the other documents must be
            // held here under their key.
            std::string nome = tipo == "nfse" ? r.Parametro("NumRPS") : chaveDoPedido();
            if (tipo != "nfse" && !documentos.count(nome))
                return {Excecao("EspdManNFeHandleNotFoundException", "Nota não encontrada: " + nome)};
            // The address leads back to this server's /pdf/ path, which needs no cookie.
            return {std::string(opcoes.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(porta) + "/pdf/" +
                    nome + ".pdf"};
        }
        if (op == "email") return {"OK"};
        return {Excecao("EspdManNotFoundException", "Recurso não encontrado: " + r.caminho), 404};
    }

    // The CT-e requests answered in shapes of their own: the cancellation ("protocol|cStat|
    // message", the first field the protocol), the cancellation event by key (nine
    // characters before the XML), the voiding of a range (CTIni, CTFin) and the e-mail (one
    // encoded block, the recipient in EmailDestinatario). Other CT-e requests fall through.
    std::optional<Roteirada> RespondeCTe(const Requisicao& r, const std::string& op) {
        const std::string& d = opcoes.delimitador;
        std::string chave = r.Campo("ChaveNota");
        if (chave.empty()) chave = r.Parametro("ChaveNota");
        if (op == "cancela") {
            auto it = documentos.find(chave);
            if (it == documentos.end())
                return Roteirada{Excecao("EspdManCTeHandleNotFoundException", "CTe não encontrado: " + chave), 200};
            Documento& doc = it->second;
            doc.situacao = "CANCELADA";
            doc.cstat = "135";
            doc.motivo = "Evento registrado e vinculado a CT-e";
            doc.protocoloCancelamento = std::to_string(135000000000000 + proximoProtocolo++);
            doc.dataCancelamento = Agora();
            return Roteirada{doc.protocoloCancelamento + d + "135" + d + "Evento registrado e vinculado a CT-e", 200};
        }
        if (op == "consulta" && Minusculo(r.Parametro("Campos")) == "xmlctecancelamento") {
            const std::string filtro = r.Parametro("Filtro");
            // The filter may be "chave=" and the key, or the key alone.
            auto it = documentos.find(filtro.rfind("chave=", 0) == 0 ? filtro.substr(6) : filtro);
            // The event exists once a cancellation has given the document its protocol, so a CT-e
            // that was not cancelled gets the same refusal as an unknown one.
            if (it == documentos.end() || it->second.protocoloCancelamento.empty())
                return Roteirada{Excecao("EspdManCTeHandleNotFoundException", "Evento não encontrado: " + filtro), 200};
            // "XMLCANC=" has eight characters, so the nine a reader skips hold with a delimiter of
            // one character.
            return Roteirada{"XMLCANC=" + d + "<procEventoCTe versao=\"4.00\"><eventoCTe><infEvento><chCTe>" +
                                 it->first + "</chCTe><tpEvento>110111</tpEvento></infEvento></eventoCTe>"
                                 "<retEventoCTe><infEvento><nProt>" + it->second.protocoloCancelamento +
                                 "</nProt></infEvento></retEventoCTe></procEventoCTe>" + d,
                             200};
        }
        // Takes the request when the key is in the query; otherwise it falls through to the common
        // "xml", which looks in the form as well.
        if (op == "xml" && !r.Parametro("chavenota").empty()) {
            auto it = documentos.find(r.Parametro("chavenota"));
            if (it == documentos.end())
                return Roteirada{Excecao("EspdManCTeHandleNotFoundException", "CTe não encontrado"), 200};
            const std::string xml = Xml(it->second);
            return Roteirada{xml.substr(0, xml.size() - 3), 200};
        }
        if (op == "inutiliza") {
            if (r.Campo("CTIni").empty() || r.Campo("CTFin").empty() || r.Campo("Serie").empty())
                return Roteirada{Excecao("EspdManInutilizacaoException", "Rejeicao: faixa incompleta"), 200};
            const std::string protocolo = std::to_string(135000000000000 + proximoProtocolo++);
            return Roteirada{protocolo + "|102|Inutilizacao de numero homologado,Inutilização de número homologado (cte " +
                                 r.Campo("Serie") + ": " + r.Campo("CTIni") + "-" + r.Campo("CTFin") + ")",
                             200};
        }
        if (op == "email") {
            if (!documentos.count(r.Campo("ChaveNota")))
                return Roteirada{Excecao("EspdManCTeHandleNotFoundException", "CTe não encontrado"), 200};
            return Roteirada{"OK,Email enviado para " + r.Campo("EmailDestinatario"), 200};
        }
        return std::nullopt;
    }

    // The NFS-e requests it knows: the handle consult by CNPJ and integration id, and the
    // e-mail of a note it holds. Other NFS-e requests fall through to the common answers.
    std::optional<Roteirada> RespondeNFSe(const Requisicao& r, const std::string& op) {
        const std::string& d = opcoes.delimitador;
        // Refreshes situations and protocols from the file first, so the answers below reflect
        // changes made there.
        LeNFSes();
        // A lot: one reply line per RPS, "handle|id|situation", or the server's refusal of
        // an RPS it already holds for that issuer.
        if (op == "envia") {
            const std::string texto = r.Campo("arquivo");
            std::string corpo;
            NFSeRecebida atual;
            // Finishes the RPS gathered so far and clears it for the next. Without an integration
            // id there is nothing to finish, which covers the first INCLUIRRPS of a lot.
            auto fecha = [&] {
                if (atual.idIntegracao.empty()) return;
                const std::string cnpj = r.cookie.count("cnpj") ? r.cookie.at("cnpj") : std::string();
                // The pair of issuer and integration id is what makes an RPS known. A refusal does
                // not use up a handle.
                if (handlesNFSe.count(cnpj + "/" + atual.idIntegracao)) {
                    corpo += "ERRO" + d + "EspdManNFSeJaExisteException" + d + "A rps(" + atual.nrps + ") série(" +
                             atual.serie + ") já existe\r\n";
                } else {
                    atual.handle = std::to_string(proximoHandle++);
                    atual.situacao = "AUTORIZADA";
                    if (auto it = desfechosNFSe.find(atual.idIntegracao); it != desfechosNFSe.end()) {
                        atual.situacao = it->second;
                        desfechosNFSe.erase(it);
                    }
                    // The protocol is derived from the RPS number, so RPS 15 gets "ABCD-15"; a
                    // note that is not authorised has none.
                    atual.protocolo = atual.situacao == "AUTORIZADA" ? "ABCD-" + atual.nrps : std::string();
                    atual.cnpj = cnpj;
                    // Both maps and the file must learn of the note: this one finds the handle by
                    // issuer and id, nfses finds the note by handle.
                    handlesNFSe[cnpj + "/" + atual.idIntegracao] = atual.handle;
                    nfses[atual.handle] = atual;
                    GravaNFSe(atual);
                    corpo += atual.handle + d + atual.idIntegracao + d + atual.situacao + "\r\n";
                }
                atual = {};
            };
            for (const auto& linha : Divide(texto, "\n")) {
                std::string l = linha;
                if (!l.empty() && l.back() == '\r') l.pop_back();
                // The upper-case copy serves to recognise names; values are cut from the original
                // line, so their case is kept.
                const std::string U = Maiusculo(l);
                if (U == "INCLUIRRPS") fecha();
                if (U.rfind("IDINTEGRACAO=", 0) == 0) atual.idIntegracao = l.substr(13);
                if (U.rfind("NUMERORPS=", 0) == 0 || U.rfind("NUMERORT=", 0) == 0) atual.nrps = l.substr(l.find('=') + 1);
                if (U.rfind("SERIERPS=", 0) == 0 || U.rfind("CODIGOSERIERT=", 0) == 0)
                    atual.serie = l.substr(l.find('=') + 1);
            }
            // The last RPS has no INCLUIRRPS after it to finish it, and without this call it would
            // be lost.
            fecha();
            return Roteirada{corpo, 200};
        }
        if (op == "consulta" && Minusculo(r.Parametro("Campos")) != "handle") {
            // "handle=H", "idintegracao=X" or "cnpj=C and nrps=N and serie=S" once decoded.
            std::map<std::string, std::string> termos;
            // "handle=9001" gives one term, "cnpj=C and nrps=N and serie=S" gives three. Names are
            // lowered and values kept; a part without "=" is ignored.
            for (const auto& termo : Divide(r.Parametro("Filtro"), " and "))
                if (auto igual = termo.find('='); igual != std::string::npos)
                    termos[Minusculo(termo.substr(0, igual))] = termo.substr(igual + 1);
            for (const auto& [handle, n] : nfses) {
                // A handle or an integration id is enough by itself, while an RPS number must
                // agree in series and issuer too. An absent series or issuer reads as empty and
                // matches just a note where it is empty. The first match in handle order is
                // answered.
                const bool achou = (termos.count("handle") && termos["handle"] == handle) ||
                                   (termos.count("idintegracao") && termos["idintegracao"] == n.idIntegracao) ||
                                   (termos.count("nrps") && termos["nrps"] == n.nrps && termos["serie"] == n.serie &&
                                    termos["cnpj"] == n.cnpj);
                if (!achou) continue;
                // The reader's order: protocol, id, code, reason, situation, e-mail sent,
                // addresses, cancellation date, authorisation date, RPS number, series, cancel protocol.
                return Roteirada{n.protocolo + d + n.idIntegracao + d + d + n.situacao + d + n.situacao + d + "N" + d +
                                     d + d + (n.situacao == "AUTORIZADA" ? Agora() : std::string()) + d + n.nrps + d +
                                     n.serie + d,
                                 200};
            }
            return Roteirada{"Nenhum registro encontrado", 200};
        }
        if (op == "resolve" || op == "descarta") {
            const std::string handle = r.Campo("Handle").empty() ? r.Campo("handle") : r.Campo("Handle");
            auto it = nfses.find(handle);
            if (it == nfses.end())
                return Roteirada{Excecao("EspdManNFSeHandleNotFoundException", "NFSe não encontrada: " + handle), 200};
            if (op == "descarta") {
                // Runs before the note is erased because the key is read from it. Afterwards the
                // same issuer and integration id can be sent again.
                handlesNFSe.erase(it->second.cnpj + "/" + it->second.idIntegracao);
                ApagaNFSe(handle);
                nfses.erase(it);
            } else if (it->second.situacao == "ENVIADA") {
                // Someone typed the town's key for the rejected RPS: the town now has it.
                it->second.situacao = "AUTORIZADA";
                GravaNFSe(it->second);
            }
            return Roteirada{"OK", 200};
        }
        // This consult reads handlesNFSe, so it also finds notes declared through DefineNFSe,
        // which have a handle but no entry in nfses.
        if (op == "consulta" && Minusculo(r.Parametro("Campos")) == "handle") {
            // "cnpj=<cnpj> and idintegracao=<id>" once decoded.
            std::string filtro = r.Parametro("Filtro");
            std::string cnpj, id;
            for (const auto& termo : Divide(filtro, " and ")) {
                if (termo.rfind("cnpj=", 0) == 0) cnpj = termo.substr(5);
                if (termo.rfind("idintegracao=", 0) == 0) id = termo.substr(13);
            }
            auto it = handlesNFSe.find(cnpj + "/" + id);
            if (it == handlesNFSe.end()) return Roteirada{"Nenhum registro encontrado", 200};
            return Roteirada{it->second, 200};
        }
        if (op == "cancela") {
            // By the issuer's CNPJ and the note's integration id, as the town cancels it.
            auto h = handlesNFSe.find(r.Campo("CNPJ") + "/" + r.Campo("IDIntegracao"));
            // The second test keeps the index into nfses below from creating an empty note for a
            // handle that was merely declared.
            if (h == handlesNFSe.end() || !nfses.count(h->second))
                return Roteirada{Excecao("EspdManNFSeHandleNotFoundException",
                                         "NFSe não encontrada: " + r.Campo("IDIntegracao")),
                                 200};
            NFSeRecebida& n = nfses[h->second];
            // A second cancellation is refused here, since the first one changed the situation.
            if (n.situacao != "AUTORIZADA")
                return Roteirada{Excecao("EspdManNFSeCancelamentoException",
                                         "Rejeicao: NFSe na situacao " + n.situacao + " nao pode ser cancelada"),
                                 200};
            n.situacao = "CANCELADA";
            GravaNFSe(n);
            return Roteirada{"OK" + d + n.handle + d + "Cancelamento da NFSe " + n.nrps + " homologado", 200};
        }
        if (op == "email") {
            const std::string handle = r.Campo("Handle");
            // Searches the handles rather than nfses, so a note merely declared through DefineNFSe
            // can be mailed as well.
            for (const auto& [chave, h] : handlesNFSe)
                if (h == handle) return Roteirada{"OK,Email enviado para " + r.Campo("EmailTomador"), 200};
            return Roteirada{Excecao("EspdManNFSeHandleNotFoundException", "NFSe não encontrada: " + handle), 200};
        }
        return std::nullopt;
    }

    void Registra(const Requisicao& r) const {
        if (opcoes.arquivoRegistro.empty()) return;
        // Opened for appending and closed on each request, so the line is in the file before the
        // answer goes out.
        std::ofstream f(opcoes.arquivoRegistro, std::ios::app);
        f << r.metodo << ' ' << r.caminho << (r.consulta.empty() ? "" : "?" + r.consulta) << " cookie="
          << (r.cookieValido ? "valido" : "invalido") << '\n';
    }

    // Just the reason phrase; the number in the status line is what counts, and 401 goes out with
    // the general word.
    static std::string TextoStatus(int status) {
        switch (status) {
            case 200: return "OK";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Status";
        }
    }

    // Handles a single request and owns fd, which it closes on each path. A failed TLS handshake
    // skips to the clean-up.
    void Atende(int fd) {
        Conexao c{fd, nullptr, {}};
        bool ok = true;
        if (opcoes.tls) {
            c.ssl = SSL_new(ctx);
            SSL_set_fd(c.ssl, fd);
            ok = SSL_accept(c.ssl) > 0;
        }
        Requisicao r;
        r.tls = opcoes.tls;
        if (ok && LeRequisicao(c, r)) {
            std::optional<Falha> falha;
            Roteirada resposta;
            {
                // Held while the request is recorded and its answer chosen, and released before
                // the delay and the write. Other threads can thus script or inspect the server
                // while a slow answer is pending.
                std::lock_guard<std::mutex> g(m);
                // Recorded before the failure is chosen, so requests that get an error or a closed
                // connection are listed too.
                requisicoes.push_back(r);
                Registra(r);
                // A failure set for the exact path goes before one set for "*", and a request uses
                // up at most one. The entry is erased with its last use.
                for (const std::string& chave : {r.caminho, std::string("*")}) {
                    auto it = falhas.find(chave);
                    if (it != falhas.end() && it->second.second > 0) {
                        falha = it->second.first;
                        if (--it->second.second == 0) falhas.erase(it);
                        break;
                    }
                }
                bool roteirada = false;
                // A late answer is the answer it would have been, only sent later.
                const bool responde = !falha || *falha == Falha::Demora;
                // For the other failures nothing is taken from the scripts, so a scripted answer
                // waits for the next request that is really answered.
                if (responde)
                    for (const std::string& chave : {r.caminho, std::string("*")}) {
                        auto it = roteiros.find(chave);
                        if (it != roteiros.end() && !it->second.empty()) {
                            resposta = it->second.front();
                            it->second.pop_front();
                            roteirada = true;
                            break;
                        }
                    }
                if (responde && !roteirada) {
                    // Whatever a request holds, the server answers and goes on serving.
                    try {
                        resposta = Responde(r);
                    } catch (const std::exception& e) {
                        // The lock is still held here; the exception becomes a reply with status
                        // 500 and the thread lives on.
                        resposta = {Excecao("EspdManException", e.what()), 500};
                    }
                }
            }
            if (falha == Falha::Demora) std::this_thread::sleep_for(std::chrono::seconds(opcoes.segundosDemora));
            if (falha == Falha::Erro500) resposta = {"", 500};
            if (falha == Falha::RespostaVazia) resposta = {"", 200};
            // FechaConexao writes nothing at all: the client sees the connection end without a
            // reply.
            if (falha != Falha::FechaConexao)
                c.Escreve("HTTP/1.1 " + std::to_string(resposta.status) + " " + TextoStatus(resposta.status) +
                          "\r\nContent-Type: " +
                          (r.caminho.rfind("/pdf/", 0) == 0 ? "application/pdf" : "text/plain; charset=utf-8") +
                          "\r\nContent-Length: " +
                          std::to_string(resposta.corpo.size()) + "\r\nConnection: close\r\n\r\n" + resposta.corpo);
        }
        if (c.ssl) {
            // SSL_free does not close a descriptor given through SSL_set_fd, so the close that
            // follows is needed in both modes.
            SSL_shutdown(c.ssl);
            SSL_free(c.ssl);
        }
        ::close(fd);
    }

    void Serve() {
        while (!parar) {
            pollfd pf{fd, POLLIN, 0};
            // The wait of 50 milliseconds is how often parar is looked at; a plain accept would
            // block and leave the destructor waiting. Connections are served one after another, so
            // a delayed answer holds up the next client.
            if (::poll(&pf, 1, 50) <= 0) continue;
            int c = ::accept(fd, nullptr, nullptr);
            if (c >= 0) Atende(c);
        }
    }
};

FakeEdoc::FakeEdoc(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(e_->fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With port 0 the system picks a free one, and getsockname below reads which it was.
    a.sin_port = htons(std::uint16_t(e_->opcoes.porta));
    if (::bind(e_->fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(e_->fd);
        throw std::runtime_error("fake-edoc: port " + std::to_string(e_->opcoes.porta) + " is taken");
    }
    socklen_t n = sizeof a;
    ::getsockname(e_->fd, reinterpret_cast<sockaddr*>(&a), &n);
    e_->porta = ntohs(a.sin_port);
    // Comes after the bind because the certificate's file name contains the real port.
    if (e_->opcoes.tls) e_->FazCertificado();
    e_->AbreBancoNFSe();
    ::listen(e_->fd, 8);
    // Started last: Serve uses the socket, the TLS context and the table at once and without
    // further checks.
    e_->thread = std::thread([this] { e_->Serve(); });
}

FakeEdoc::~FakeEdoc() {
    // Flag, join, then release, in this order: the thread may be in the middle of a request that
    // uses the socket, the database and the TLS context. Destruction therefore waits for that
    // request, a scripted delay included.
    e_->parar = true;
    e_->thread.join();
    ::close(e_->fd);
    e_->banco.reset();
    if (e_->ctx) SSL_CTX_free(e_->ctx);
    if (!e_->certificado.empty()) {
        std::error_code ec;
        // The form with an error code does not throw when the file is already gone, which matters
        // in a destructor.
        std::filesystem::remove(e_->certificado, ec);
    }
}

int FakeEdoc::Porta() const { return e_->porta; }
// The scheme is included under TLS alone, and the port is left out; Porta gives it.
std::string FakeEdoc::Host() const { return e_->opcoes.tls ? "https://127.0.0.1" : "127.0.0.1"; }
std::string FakeEdoc::ArquivoCertificado() const { return e_->certificado.string(); }

// Calls add up: each answer serves one request, in the order given. A script for the exact path is
// used before one for "*", and when none is left the server answers by itself.
void FakeEdoc::Roteiro(const std::string& caminho, std::string corpo, int status) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->roteiros[caminho].push_back({std::move(corpo), status});
}

// Replaces what was set for the path, count included, instead of adding to it. A count of zero or
// less does not fire.
void FakeEdoc::Falhar(const std::string& caminho, Falha falha, int vezes) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->falhas[caminho] = {falha, vezes};
}

// Returns a copy made under the lock, which the caller can go through while the server keeps
// recording.
std::vector<Requisicao> FakeEdoc::Requisicoes() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->requisicoes;
}

void FakeEdoc::LimpaRequisicoes() {
    std::lock_guard<std::mutex> g(e_->m);
    e_->requisicoes.clear();
}

void FakeEdoc::DefineVencimentoCertificado(std::string dataHora) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->vencimento = std::move(dataHora);
}

// Takes a status code or a whole reply: a text containing EXCEPTION is sent back as it stands,
// while a code gets its delimiter and description.
void FakeEdoc::DefineRespostaDfe(std::string codigo) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->respostaDfe = std::move(codigo);
}

void FakeEdoc::DefineModo(std::string modo) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->modo = std::move(modo);
}

void FakeEdoc::DefineAmbiente(std::string ambiente) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->ambiente = std::move(ambiente);
}

void FakeEdoc::DefineDesfecho(const std::string& chave, Desfecho desfecho) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->desfechos[chave] = std::move(desfecho);
}

void FakeEdoc::DefineDesfechoNumero(const std::string& numero, Desfecho desfecho) {
    std::lock_guard<std::mutex> g(e_->m);
    // Stored under the number as SemZerosAEsquerda returns it, because "envia" searches with the
    // number NumeracaoDe gives; the two have to be written alike.
    e_->desfechosNumero[SemZerosAEsquerda(numero)] = std::move(desfecho);
}

std::optional<Desfecho> FakeEdoc::DesfechoDoCodigo(const std::string& cstat) {
    const std::string motivo = TextoDoCodigo(cstat);
    // An unknown code has no text. 204 and 539 are left out because their texts depend on a
    // receipt or on the key holding the number; DesfechoDuplicidade makes the first.
    if (motivo.empty() || cstat == "204" || cstat == "539") return std::nullopt;
    const Recusa r = RecusaDoCodigo(cstat);
    return Desfecho{r.situacao, r.cstat, r.motivo};
}

Desfecho FakeEdoc::DesfechoDuplicidade() {
    return Desfecho{"REJEITADA", "204", TextoDoCodigo("204", {}, "500000000000001")};
}

void FakeEdoc::DefineDesfechoNFSe(const std::string& idIntegracao, std::string situacao) {
    std::lock_guard<std::mutex> l(e_->m);
    e_->desfechosNFSe[idIntegracao] = std::move(situacao);
}

void FakeEdoc::DefineSituacaoNFSe(const std::string& handle, std::string situacao, std::string protocolo) {
    std::lock_guard<std::mutex> l(e_->m);
    auto it = e_->nfses.find(handle);
    // An unknown handle is ignored without a sign to the caller.
    if (it == e_->nfses.end()) return;
    it->second.situacao = std::move(situacao);
    it->second.protocolo = std::move(protocolo);
    // Needed because LeNFSes lets the file win: without it the next request would bring back the
    // old situation.
    e_->GravaNFSe(it->second);
}

std::optional<NFSeRecebida> FakeEdoc::BuscaNFSe(const std::string& idIntegracao) const {
    std::lock_guard<std::mutex> l(e_->m);
    // Reads the file first, so the copy returned carries a situation changed there.
    e_->LeNFSes();
    for (const auto& [handle, n] : e_->nfses)
        if (n.idIntegracao == idIntegracao) return n;
    return std::nullopt;
}

void FakeEdoc::DefineNFSe(const std::string& cnpj, const std::string& idIntegracao, const std::string& handle) {
    std::lock_guard<std::mutex> g(e_->m);
    // Records the handle alone. It can be consulted and mailed, and an RPS with that issuer and id
    // is refused as existing, but there is no note to cancel or discard.
    e_->handlesNFSe[cnpj + "/" + idIntegracao] = handle;
}

void FakeEdoc::DefineNumeracaoAutomatica(bool ativa) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->numeracaoAutomatica = ativa;
}

// Stores the record as given, replacing one with the same key. It is not checked by Verifica and
// does not take its number, so another note can still use that number.
void FakeEdoc::DefineDocumento(Documento documento) {
    std::lock_guard<std::mutex> g(e_->m);
    std::string chave = documento.chave;
    e_->documentos[chave] = std::move(documento);
}

// Must be called without holding m, because DefineXmlFornecedor locks it for each document and
// std::mutex cannot be locked twice by one thread.
int FakeEdoc::CarregaXmlFornecedor(const std::filesystem::path& pasta) {
    int n = 0;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop and the result 0.
    for (const auto& a : std::filesystem::directory_iterator(pasta, ec)) {
        if (!a.is_regular_file() || a.path().extension() != ".xml") continue;
        std::ifstream in(a.path(), std::ios::binary);
        std::ostringstream texto;
        texto << in.rdbuf();
        const std::string xml = texto.str();
        // The key is the document's own: the 44 digits after "NFe" or "CTe" of its Id.
        for (const char* prefixo : {"Id=\"NFe", "Id=\"CTe"}) {
            const auto p = xml.find(prefixo);
            if (p == std::string::npos) continue;
            // Seven is the length of both prefixes, so the cut starts at the key's first digit.
            // Near the end of the text substr returns fewer characters, and the size test below
            // rejects them.
            const std::string chave = xml.substr(p + 7, 44);
            if (chave.size() == 44 && chave.find_first_not_of("0123456789") == std::string::npos) {
                DefineXmlFornecedor(chave, xml);
                ++n;
            }
            break;
        }
    }
    // Counts accepted files, not distinct keys: two files with the same key count twice and the
    // one read last stays.
    return n;
}

void FakeEdoc::DefineXmlFornecedor(const std::string& chave, std::string xml) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->xmlFornecedor[chave] = std::move(xml);
}

// Returns a copy, so later requests do not change what the caller holds.
std::optional<Documento> FakeEdoc::BuscaDocumento(const std::string& chave) const {
    std::lock_guard<std::mutex> g(e_->m);
    auto it = e_->documentos.find(chave);
    if (it == e_->documentos.end()) return std::nullopt;
    return it->second;
}

}  // namespace fake_edoc
