// Selvora's standalone invoice as a printer file (Selvora.h); statements in Selvora.sql.
#include "layouts/nota_avulsa/Selvora.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Rodada.h"
#include "layouts/nota_avulsa/Selvora.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/print/Charset.h"
#include "platform/print/PrintSession.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

namespace layouts::avulsa::selvora {
namespace {

constexpr int kLinhasPagina = 36;
constexpr int kCabecalho = 16;
constexpr int kAreaCorpo = 14;   // the body area of the last page, above the foot
constexpr int kCorpoPagina = 12; // body lines of a page that goes on
const std::string kEsc = "\x1b";

std::string PreencheEsquerda(const std::string& texto, int n) { return PreencheEsquerdaKit(texto, n); }
// Left-aligned in exactly `n`: padded, then cut.
std::string PreencheDireita(const std::string& texto, int n) {
    const int falta = n - core::Length(texto);
    return core::Copy(falta > 0 ? texto + std::string(static_cast<std::size_t>(falta), ' ') : texto, 1, n);
}
std::string Espacos(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

// The frame's customer document: a company's for 'J', a person's for any other kind.
std::string Documento(const TLinha& nota) {
    return DocumentoCliente(nota.Texto("TIPO_PESSOA") == "J" ? "J" : "F", nota.Texto("CGC_CLIENTE"));
}

// The file's lines, each page of 36.
class TArquivo {
public:
    TArquivo(const TLinha& nota, std::int64_t numero) : nota_(nota), numero_(numero) {}

    void Linha(const std::string& texto = "") {
        linhas_.push_back(texto);
        naPagina_++;
    }
    void CompletaAte(int linhas) {
        while (naPagina_ < linhas) Linha();
    }
    void Cabecalho() {
        naPagina_ = 0;
        Linha(kEsc + "0");
        Linha(kEsc + "2");
        Linha(kEsc + "G");
        Linha(kEsc + "\x12" + Espacos(69) + PreencheEsquerda(Mascara("#######0", static_cast<double>(numero_)), 8));
        Linha(kEsc + "H");
        Linha();
        Linha(Espacos(60) + PreencheDireita(nota_.Texto("CODIGO_NATUREZA_OPERACAO"), 7));
        Linha(Espacos(60) + nota_.Texto("DATA_EMISSAO"));
        Linha();
        Linha();
        Linha(Espacos(8) + PreencheDireita(nota_.Texto("RAZAO_SOCIAL_CLIENTE"), 44) + Espacos(4) + nota_.Texto("CEP_CLIENTE"));
        Linha(Espacos(8) + PreencheDireita(nota_.Texto("ENDERECO_CLIENTE"), 35) + Espacos(13) +
              PreencheDireita(nota_.Texto("BAIRRO_CLIENTE"), 17));
        Linha(Espacos(8) + PreencheDireita(nota_.Texto("CIDADE_CLIENTE"), 27) + Espacos(21) + nota_.Texto("UF_CLIENTE"));
        Linha(Espacos(8) + PreencheDireita(Documento(nota_), 23) + Espacos(24) +
              PreencheDireita(nota_.Texto("INSCRICAO_ESTADUAL_CLIENTE"), 16));
        Linha();
        Linha();
    }
    std::string Bytes() const {
        std::string texto;
        for (const std::string& l : linhas_) texto += l + "\r\n";
        return print::ToCp1252(print::DecodeUtf8(texto));
    }

private:
    const TLinha& nota_;
    std::int64_t numero_;
    std::vector<std::string> linhas_;
    int naPagina_ = 0;
};

std::string LinhaCorpo(const TLinha& r) {
    const std::string tipo = r.Texto("TIPO");
    if (tipo == "I")
        return " " + PreencheEsquerda(Mascara("#,###,##0", r.Numero("QUANTIDADE")), 8) + " " +
               PreencheDireita(r.Texto("DESCRICAO"), 38) + " " +
               PreencheEsquerda(Mascara("##,###,##0.0000", r.Numero("VALOR_UNITARIO")), 9) + "  " +
               PreencheEsquerda(Mascara("#,###,##0.00", r.Numero("VALOR_TOTAL")), 10);
    if (tipo == "D")
        return "  " +
               PreencheDireita(r.Texto("DESCRICAO") + " (" +
                                   PreencheEsquerda(Mascara("##0.00", r.Numero("VALOR_UNITARIO")) + "%", 7) + " )",
                               40) +
               Espacos(16) + PreencheEsquerda(Mascara("##,###,##0.00", r.Numero("VALOR_TOTAL")), 12);
    return Espacos(13) + r.Texto("DESCRICAO") + "  -  " +
           PreencheEsquerda(Mascara("##,###,##0.00", r.Numero("VALOR_UNITARIO")), 12);
}

}  // namespace

print::PrinterFileForm Forma() {
    return {.lines = kLinhasPagina, .columns = 80, .pitch = print::TFonteTamanhoPadrao::S10cpp,
            .lpp = print::TTamanhoQteLPP::Seis, .title = "Nota"};
}

std::string Arquivo(const TLinha& nota, const std::vector<TLinha>& corpo, std::int64_t numero) {
    TArquivo a(nota, numero);
    a.Cabecalho();
    double total = 0;  // the items printed so far, over every page
    bool transporta = false, primeiroTitulo = true;
    int naPagina = 0;  // body lines of this page
    for (const TLinha& r : corpo) {
        if (transporta && total != 0) {
            a.Linha(Espacos(7) + "DE TRANSPORTE" + Espacos(40) + PreencheEsquerda(Mascara("##,###,##0.00", total), 12));
            transporta = false;
            naPagina++;
        }
        naPagina++;
        if (r.Texto("TIPO") == "T" && primeiroTitulo) {
            a.Linha(Espacos(12) + "VENCIMENTO(s):");
            naPagina++;
            primeiroTitulo = false;
        }
        a.Linha(LinhaCorpo(r));
        if (r.Texto("TIPO") == "I") total = core::DecimalValue(total + r.Numero("VALOR_TOTAL"));
        // A page holds 12 body lines; the due-date heading may take it past them in one step.
        if (naPagina >= kCorpoPagina) {
            transporta = true;
            a.Linha(kEsc + "\x12" + Espacos(5) + "A TRANSPORTAR" + Espacos(40) +
                    PreencheEsquerda(Mascara("##,###,##0.00", total), 12));
            a.CompletaAte(kLinhasPagina);
            a.Cabecalho();
            naPagina = 0;
        }
    }
    a.CompletaAte(kCabecalho + kAreaCorpo);
    const std::string total12 = PreencheEsquerda(Mascara("#,###,##0.00", nota.Numero("VALOR_TOTAL")), 12);
    const std::string obs = JuntaLinhas(nota.Texto("OBSERVACAO_NOTA"));
    if (!obs.empty()) {
        a.Linha(" " + core::Copy(obs, 1, 55));
        a.Linha(" " + PreencheDireita(core::Copy(obs, 56, 55), 55));
        a.Linha(" " + PreencheDireita(core::Copy(obs, 111, 55), 55) + " " + total12);
    } else {
        a.Linha();
        a.Linha();
        a.Linha(Espacos(58) + total12);
    }
    a.CompletaAte(kLinhasPagina);
    return a.Bytes();
}

}  // namespace layouts::avulsa::selvora

void ImprimeNotaAvulsaSelvora(ui::Component*, print::TRDprint*) {
    using namespace layouts;
    const std::vector<TLinha> notas = Consulta(Selvora_sql::Q_Nota_Selvora, {});
    if (notas.empty()) return;
    // Only the first invoice of the selection prints.
    const TLinha& nota = notas.front();
    const std::int64_t chave = nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    const std::int64_t numero = nota.Chave("NOTA_SAIDA");
    const Variant controla = LeConfiguracao("controla_formulario");
    const bool controlado = controla.IsNull() || controla.IsEmpty() || controla.AsFloat() != 0;
    const std::string bytes =
        avulsa::selvora::Arquivo(nota, Consulta(Selvora_sql::Q_Corpo_Selvora, {{"SEQ_NOTA", db::Value(chave)}}), numero);
    print::Session().Sink()->DeliverPrinterFile(bytes, print::ReadPrinterFile(bytes, avulsa::selvora::Forma()), {});
    // Delivered: printed, whatever it was, under the number it printed.
    db::Database& banco = *db::Database::Find("Data_Base");
    db::Transaction t(banco);
    if (controlado)
        ExecutaNoBanco(banco, Selvora_sql::GravaSelvoraControlada,
                       {{"nota", db::Value(numero)}, {"sequencial_nota_saida", db::Value(chave)}});
    else
        ExecutaNoBanco(banco, Selvora_sql::GravaSelvora, {{"sequencial_nota_saida", db::Value(chave)}});
    t.Commit();
}
