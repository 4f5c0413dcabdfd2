// Kelvara's, caruvel's, ordane's and tavessa's certificates and guides. Each form's footer
// routine is its table of places below; what the routines differ in besides (whose totals,
// which mark for an empty brand, the town's format) is a value of the form.
#include "layouts/certificado/RodapePrivado.h"

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::certificado {
namespace {

// Row and column of a footer field; row 0: the form does not print it.
struct TPosicao {
    int linha = 0, coluna = 0;
};

// Rows count from 1 in the tables, so a default place with row 0 can stand for "not on this form";
// Imp tests for it.
constexpr TPosicao kNao{};

// A form's initialisers must follow the order of these fields. A place left out of a table
// defaults to row 0 and silently drops off the page.
struct TRodapePrivado {
    TPosicao notas, serie, peso, quantidade, temperatura, embarque, remetente, marca, consignatario, origem,
        embarcador, transporte, destino, horaLacre, lacre, vias, cidade, dia, mes, ano;
};

// What one form needs to print: its band, its columns, its marks and its footer. Items, remarks
// and asterisk lines share the n rows from r0, so r0 15 with n 10 uses rows 15 to 24 and the
// footer has to start at 25 or lower.
struct TFormaPrivada {
    int r0, n;
    TColunas colunas;
    int continua;        // the mark's column at a break among the items
    int continuaDepois;  // and at the guides' break after a full band
    // Characters in one remark line and the column where it starts; the asterisk lines use the
    // same two values.
    int peca, colunaPeca;
    // Rows the certificate's footer routine moves the current row down: the row of the mark
    // at a break inside the remarks.
    int avanco;
    // Guides and certificates differ in how they break around the remarks and in how the quantity
    // is formatted.
    bool guia;
    // The two agree while items are printing, since each item copies the running sums to the
    // window. They part on a page that holds remarks only: a break clears the page's own sums, so
    // those print as zero, while the window's totals are not reset by it.
    bool totaisDaJanela;       // the window's totals rather than the page's own sums
    const char* marcaVazia;    // printed for a blank brand, or null
    bool cidadeCondensada;     // the town with its comma right-aligned in 30, condensed
    int larguraConsignatario;  // the first consignee cut to this many characters, or 0
    TRodapePrivado rodape;
};

// A text of nothing but spaces counts as blank, for the brand, the transport fields and the
// remarks alike.
bool Branco(const std::string& s) { return core::Trim(s).empty(); }

// One print of one form. Items, remarks and footer work on the same current row and sums, so a
// page can break in either of the first two phases and carry on in the next band. The form is held
// by reference and must outlive the run; the tables below are constants that do.
class TCorridaPrivada {
public:
    // `deslocamento` moves every footer row (kelvara's inedible page under an edible flag
    // that is neither 0 nor 1 prints its footer a row higher).
    TCorridaPrivada(TJanela& w, const TFormaPrivada& f, int deslocamento = 0)
        : w_(w), f_(f), deslocamento_(deslocamento), linha_(f.r0), ultima_(f.r0) {}

    // The order matters: Itens sets the consignee that every footer prints, Observacao starts on
    // the row the items left and fills the band, and Rodape closes the last page, which no break
    // has closed.
    void Imprime() {
        Itens();
        Observacao();
        Rodape();
    }

private:
    // True once the next row to print lies below the band: with r0 15 and n 10 that is row 25.
    bool Cheia() const { return linha_ - f_.r0 >= f_.n; }
    std::string Campo(const char* nome) const { return w_.Q_Relatorio->FieldByName(nome)->AsString(); }
    void Imp(const TPosicao& p, const std::string& texto, print::TTipoFonte fonte = print::comp17) {
        // Row 0 is tested before the shift is added, so a shift cannot bring an absent field onto
        // the page. Items and remarks print without going through here and are not shifted.
        if (p.linha > 0) w_.RDprint1.ImpF(p.linha + deslocamento_, p.coluna, texto, fonte);
    }

    void Itens() {
        db::Query& q = *w_.Q_Relatorio;
        q.First();
        // Consignee and destination come from the first record and stay the same for the whole
        // print, whatever later items hold.
        consignatario_ = Campo("CONSIGNATARIO");
        if (f_.larguraConsignatario > 0) consignatario_ = core::Copy(consignatario_, 1, f_.larguraConsignatario);
        const std::string destino = Campo("DESTINO");
        while (!q.Eof()) {
            // The break comes before the item that does not fit, so a band filled exactly does not
            // break here. With r0 15 and n 10 the eleventh item causes it, and the mark goes on
            // row 24 beside the tenth. The query already stands on that eleventh item, so the
            // fields the footer reads with Campo come from it.
            if (Cheia()) Quebra(ultima_, f_.continua);
            ImprimeItem(w_, linha_, 0, f_.colunas);
            quantidade_ += q.FieldByName("QUANTIDADE")->AsFloat();
            peso_ += q.FieldByName("PESO")->AsFloat();
            q.Next();
            // Keeps the row just printed, which is where a later break puts its mark, and moves on
            // to the next one.
            ultima_ = linha_++;
            // The window's fields are brought up to date before VerificaDiversos runs, and by then
            // the query has moved past the item they count.
            w_.Consignatario_Ini = consignatario_;
            w_.Destino_Ini = destino;
            w_.Total_Quantidade = quantidade_;
            w_.Total_Peso = peso_;
            w_.VerificaDiversos();
        }
    }

    // The joined remarks: "OBS: " and the memo in pieces filled with asterisks, then
    // asterisk lines to the band's end. The guides break a full band first when the memo
    // has lines; inside the remarks only the certificates mark the break, on the row their
    // footer routine leaves.
    void Observacao() {
        // The test counts the memo's lines, not its text, so a memo with only empty lines also
        // opens a new page, which the asterisk lines below then fill.
        if (f_.guia && w_.Memo1->Lines().Count() > 0 && Cheia()) Quebra(ultima_, f_.continuaDepois);
        std::string resto = JuntaLinhas(core::Trim(TextoMemo(w_)));
        // The prefix goes on before the text is cut, so it uses five characters of the first
        // piece: a 132-character piece holds 127 of the memo.
        if (!Branco(resto)) resto = "OBS: " + resto;
        while (!resto.empty()) {
            if (Cheia()) {
                if (f_.guia)
                    Quebra(0, 0);
                else
                    Quebra(f_.r0 + f_.n + f_.avanco + deslocamento_, f_.continua);
            }
            std::string linha = core::Copy(resto, 1, f_.peca);
            // A memo of 200 characters becomes 205 with the prefix. At 132 a piece, the first line
            // is full and gets no asterisks; the second holds 73 characters and 59 asterisks.
            linha += ReplicaCaractere(U'*', f_.peca - core::Length(linha));
            resto = core::Copy(resto, f_.peca + 1, core::Length(resto));
            w_.RDprint1.ImpF(linha_++, f_.colunaPeca, linha, print::comp17);
        }
        while (!Cheia()) w_.RDprint1.ImpF(linha_++, f_.colunaPeca, ReplicaCaractere(U'*', f_.peca), print::comp17);
    }

    // Footer, the mark (row 0: none), the band's first row, a new page, sums 0.
    void Quebra(int linhaMarca, int colunaMarca) {
        // Footer and mark belong to the page being closed, so both come before Novapagina, and the
        // footer needs the sums before they are cleared. The window's totals are left as they are.
        Rodape();
        if (linhaMarca > 0) w_.RDprint1.ImpF(linhaMarca, colunaMarca, "CONTINUA...", print::comp17);
        linha_ = f_.r0;
        w_.RDprint1.Novapagina();
        peso_ = quantidade_ = 0;
    }

    void Rodape() {
        const TRodapePrivado& r = f_.rodape;
        // Asked again for each footer; it decides the wording of both the origin and the
        // transport.
        const bool dados = ImprimeDados();
        const double peso = f_.totaisDaJanela ? w_.Total_Peso : peso_;
        const double quantidade = f_.totaisDaJanela ? w_.Total_Quantidade : quantidade_;
        const std::string marca = Campo("MARCA");
        const std::string meio = w_.edMeioTransporte->Text(), placa = w_.edPlaca->Text();

        Imp(r.notas, Campo("NOTAS"));
        Imp(r.serie, w_.edSerie->Text());
        Imp(r.peso, Peso(peso));
        // Certificates show three decimals, right-aligned in nine places; guides leave the format
        // to Quantidade.
        Imp(r.quantidade, f_.guia ? Quantidade(quantidade) : AlinhaDireita(core::FormatFloat(",0.000", quantidade), 9));
        Imp(r.temperatura, w_.edGrau1->Text() + " " + w_.edGrau2->Text());
        Imp(r.embarque, Campo("PONTO_EMBARQUE"));
        Imp(r.remetente, Campo("REMETENTE"));
        // The substitute is used only in the brand's own place. The origin below takes the brand
        // as read, even when it is blank.
        Imp(r.marca, f_.marcaVazia && Branco(marca) ? std::string(f_.marcaVazia) : marca);
        Imp(r.consignatario, consignatario_);
        // With the flag on, the origin is the brand and the SIF of the query; otherwise it is the
        // establishment from the query and the SIF typed in the window.
        Imp(r.origem, dados ? marca + " - S.I.F " + Campo("SIF")
                            : Campo("ESTABELECIMENTO_ORIGEM") + "- S.I.F " + w_.EdtSif->Text());
        Imp(r.embarcador, Campo("EMBARCADOR"));
        // For means "BALSA" and plate "P1" the flag gives "RODOVIARIO - BALSA - P1", and without
        // it the line is "BALSA - P1". A plate alone gives "RODOVIARIO - P1" either way. With both
        // blank, the flag still prints "RODOVIARIO" and the other case prints an empty text.
        std::string transporte;
        if (dados) {
            transporte = "RODOVIARIO";
            if (!Branco(meio)) transporte += " - " + meio;
            if (!Branco(placa)) transporte += " - " + placa;
        } else {
            if (!Branco(meio)) transporte = meio;
            if (!Branco(placa)) transporte = (transporte.empty() ? "RODOVIARIO" : transporte) + " - " + placa;
        }
        Imp(r.transporte, transporte);
        Imp(r.destino, Campo("DESTINO"));
        // A time of 0 counts as not given and leaves the place blank.
        if (w_.edHoraLacre->Time() != 0)
            Imp(r.horaLacre, core::FormatDateTime(core::Settings().LongTimeFormat, w_.edHoraLacre->Time()));
        Imp(r.lacre, w_.edNumeroLacre->Text());
        Imp(r.vias, core::FormatFloat("00", w_.edVias->Value()));
        // In the condensed form the comma is one of the 30 places; in the other it follows the 24
        // as a twenty-fifth.
        if (f_.cidadeCondensada)
            Imp(r.cidade, AlinhaDireita(Campo("CIDADE") + ",", 30));
        else
            Imp(r.cidade, AlinhaDireita(Campo("CIDADE"), 24) + ",", print::normal);
        // Read once per footer, so day, month and year agree even if midnight passes while the
        // footer prints.
        const core::TDateTime hoje = core::Date();
        Imp(r.dia, core::FormatDateTime("dd", hoje), print::normal);
        Imp(r.mes, MesExtenso(DecodificaDataHora(hoje).Mes), print::normal);
        Imp(r.ano, core::FormatDateTime("yy", hoje), print::normal);
    }

    // Only a stored 1 turns the flag on. A closed query, an empty result, a null or another number
    // all mean no, and the field is not touched until the query is known to be open and to have a
    // row.
    bool ImprimeDados() const {
        db::Query& q = *w_.Q_Verifica_Imprime_Dados;
        if (!q.Active() || q.IsEmpty()) return false;
        db::Field* f = q.FieldByName("IMPRIME_DADOS_CERTIFICADO");
        return !f->IsNull() && f->AsInteger() == 1;
    }

    TJanela& w_;
    const TFormaPrivada& f_;
    int deslocamento_;
    // The next row to print and the row of the last item; both start at the band's first row.
    int linha_, ultima_;
    double peso_ = 0, quantidade_ = 0;
    std::string consignatario_;
};

// ---------------------------------------------------------------- the certificates

const TFormaPrivada kKelvaraComestivel{
    .r0 = 15, .n = 10,
    .colunas = {.descricao = 4, .peso = 72, .quantidade = 92, .natureza = 109},
    .continua = 124, .continuaDepois = 124, .peca = 132, .colunaPeca = 4, .avanco = 0,
    .guia = false, .totaisDaJanela = true, .marcaVazia = "SIF 4706", .cidadeCondensada = true,
    .larguraConsignatario = 0,
    .rodape = {.notas = {25, 22}, .serie = {25, 55}, .peso = {25, 72}, .quantidade = {25, 92},
               .temperatura = {25, 109}, .embarque = {27, 33}, .remetente = {27, 89}, .marca = {28, 33},
               .consignatario = {28, 89}, .origem = {29, 33}, .embarcador = {29, 89}, .transporte = {30, 33},
               .destino = {30, 89}, .horaLacre = {31, 33}, .lacre = {31, 89}, .vias = {33, 71},
               .cidade = {35, 62}, .dia = {35, 94}, .mes = {35, 107}, .ano = {35, 130}}};

// Its footer routine moves down a row before printing when the flag is 0, so both pages'
// footers share their rows.
const TFormaPrivada kKelvaraNaoComestivel{
    .r0 = 12, .n = 12,
    .colunas = {.descricao = 4, .peso = 76, .quantidade = 96, .natureza = 113},
    .continua = 124, .continuaDepois = 124, .peca = 132, .colunaPeca = 4, .avanco = 1,
    .guia = false, .totaisDaJanela = true, .marcaVazia = "SIF 4706", .cidadeCondensada = false,
    .larguraConsignatario = 0,
    .rodape = {.notas = {25, 22}, .serie = {25, 55}, .peso = {25, 76}, .quantidade = {25, 96},
               .temperatura = {25, 113}, .embarque = kNao, .remetente = {27, 89}, .marca = kNao,
               .consignatario = {28, 89}, .origem = kNao, .embarcador = {29, 89}, .transporte = kNao,
               .destino = {30, 89}, .horaLacre = {31, 33}, .lacre = {31, 89}, .vias = kNao,
               .cidade = kNao, .dia = {35, 75}, .mes = {35, 103}, .ano = {35, 121}}};

// Items and remarks take rows 14 to 29. It prints the page's own sums, so a page that holds only
// remarks shows zeros.
const TFormaPrivada kCaruvel{
    .r0 = 14, .n = 16,
    .colunas = {.descricao = 5, .peso = 76, .quantidade = 97, .natureza = 110},
    .continua = 125, .continuaDepois = 125, .peca = 132, .colunaPeca = 5, .avanco = 3,
    .guia = false, .totaisDaJanela = false, .marcaVazia = "SIF 5381", .cidadeCondensada = false,
    .larguraConsignatario = 0,
    .rodape = {.notas = {31, 22}, .serie = {31, 53}, .peso = {31, 76}, .quantidade = {31, 97},
               .temperatura = {31, 110}, .embarque = {34, 34}, .remetente = {34, 90}, .marca = {35, 34},
               .consignatario = {35, 90}, .origem = {36, 34}, .embarcador = {36, 90}, .transporte = {38, 34},
               .destino = {38, 90}, .horaLacre = {39, 34}, .lacre = {39, 90}, .vias = {40, 61},
               .cidade = kNao, .dia = {44, 76}, .mes = {44, 100}, .ano = {44, 120}}};

// The band is rows 14 to 23, right above the footer's first row. A break inside the remarks marks
// row 14 + 10 + 1 = 25, which no footer field uses. A blank brand prints as it is.
const TFormaPrivada kOrdane{
    .r0 = 14, .n = 10,
    .colunas = {.descricao = 5, .peso = 78, .quantidade = 95, .natureza = 111},
    .continua = 125, .continuaDepois = 125, .peca = 132, .colunaPeca = 5, .avanco = 1,
    .guia = false, .totaisDaJanela = false, .marcaVazia = nullptr, .cidadeCondensada = false,
    .larguraConsignatario = 0,
    .rodape = {.notas = {24, 20}, .serie = {24, 54}, .peso = {24, 78}, .quantidade = {24, 95},
               .temperatura = {24, 111}, .embarque = {26, 25}, .remetente = {26, 93}, .marca = {27, 24},
               .consignatario = {27, 94}, .origem = {28, 28}, .embarcador = {28, 93}, .transporte = {29, 25},
               .destino = {29, 92}, .horaLacre = {30, 29}, .lacre = {30, 93}, .vias = {31, 61},
               .cidade = kNao, .dia = {33, 95}, .mes = {33, 105}, .ano = {33, 134}}};

// The band is rows 12 to 22, and the mark inside the remarks falls on 12 + 11 + 2 = 25, between
// footer rows 24 and 26. The consignee is cut to 34 characters, so from column 89 it ends by 122.
const TFormaPrivada kTavessa{
    .r0 = 12, .n = 11,
    .colunas = {.descricao = 7, .peso = 75, .quantidade = 95, .natureza = 120},
    .continua = 125, .continuaDepois = 125, .peca = 130, .colunaPeca = 7, .avanco = 2,
    .guia = false, .totaisDaJanela = false, .marcaVazia = nullptr, .cidadeCondensada = false,
    .larguraConsignatario = 34,
    .rodape = {.notas = {24, 25}, .serie = {24, 55}, .peso = {24, 75}, .quantidade = {24, 95},
               .temperatura = {24, 120}, .embarque = {26, 25}, .remetente = {26, 87}, .marca = {27, 23},
               .consignatario = {27, 89}, .origem = {28, 32}, .embarcador = {28, 88}, .transporte = {29, 25},
               .destino = {29, 84}, .horaLacre = {30, 32}, .lacre = {30, 87}, .vias = {31, 64},
               .cidade = kNao, .dia = {34, 87}, .mes = {34, 95}, .ano = {34, 132}}};

// ---------------------------------------------------------------- the guides

const TFormaPrivada kGuiaKelvara{
    .r0 = 15, .n = 10,
    .colunas = {.descricao = 4, .peso = 76, .quantidade = 96, .natureza = 113},
    .continua = 124, .continuaDepois = 139, .peca = 133, .colunaPeca = 4, .avanco = 0,
    .guia = true, .totaisDaJanela = true, .marcaVazia = "SIF 4706", .cidadeCondensada = false,
    .larguraConsignatario = 0,
    .rodape = {.notas = {26, 19}, .serie = {26, 52}, .peso = {26, 76}, .quantidade = {26, 96},
               .temperatura = {26, 113}, .embarque = {28, 33}, .remetente = {28, 89}, .marca = {29, 33},
               .consignatario = {29, 89}, .origem = {30, 33}, .embarcador = {30, 89}, .transporte = {31, 33},
               .destino = {31, 89}, .horaLacre = {32, 33}, .lacre = {32, 89}, .vias = {34, 69},
               .cidade = kNao, .dia = {36, 94}, .mes = {36, 107}, .ano = {36, 130}}};

// Band, columns and most places match caruvel's certificate, so a change to one usually concerns
// the other. The guide adds the town, has its own columns for the date and takes the window's
// totals.
const TFormaPrivada kGuiaCaruvel{
    .r0 = 14, .n = 16,
    .colunas = {.descricao = 5, .peso = 76, .quantidade = 97, .natureza = 110},
    .continua = 125, .continuaDepois = 125, .peca = 132, .colunaPeca = 5, .avanco = 0,
    .guia = true, .totaisDaJanela = true, .marcaVazia = "SIF 5381", .cidadeCondensada = false,
    .larguraConsignatario = 0,
    .rodape = {.notas = {31, 22}, .serie = {31, 53}, .peso = {31, 76}, .quantidade = {31, 97},
               .temperatura = {31, 110}, .embarque = {34, 34}, .remetente = {34, 90}, .marca = {35, 34},
               .consignatario = {35, 90}, .origem = {36, 34}, .embarcador = {36, 90}, .transporte = {38, 34},
               .destino = {38, 90}, .horaLacre = {39, 34}, .lacre = {39, 90}, .vias = {40, 61},
               .cidade = {44, 39}, .dia = {44, 84}, .mes = {44, 105}, .ano = {44, 130}}};

// The band is rows 15 to 23, with row 24 left free above the footer. Remark lines run from column
// 8 to 135.
const TFormaPrivada kGuiaOrdaneNaoComestivel{
    .r0 = 15, .n = 9,
    .colunas = {.descricao = 8, .peso = 70, .quantidade = 90, .natureza = 110},
    .continua = 125, .continuaDepois = 125, .peca = 128, .colunaPeca = 8, .avanco = 0,
    .guia = true, .totaisDaJanela = true, .marcaVazia = nullptr, .cidadeCondensada = false,
    .larguraConsignatario = 0,
    .rodape = {.notas = {25, 25}, .serie = {25, 57}, .peso = {25, 70}, .quantidade = {25, 90},
               .temperatura = {25, 110}, .embarque = {27, 32}, .remetente = {27, 92}, .marca = {28, 30},
               .consignatario = {28, 97}, .origem = {29, 37}, .embarcador = {29, 95}, .transporte = {31, 30},
               .destino = {31, 90}, .horaLacre = {32, 39}, .lacre = {32, 92}, .vias = {34, 78},
               .cidade = {36, 50}, .dia = {36, 95}, .mes = {36, 108}, .ano = {36, 134}}};

// The band is rows 16 to 27. The footer's rows lie two apart from 29 to 41, and the town and date
// stand well below them on row 49.
const TFormaPrivada kGuiaOrdaneComestivel{
    .r0 = 16, .n = 12,
    .colunas = {.descricao = 8, .peso = 70, .quantidade = 90, .natureza = 114},
    .continua = 125, .continuaDepois = 125, .peca = 128, .colunaPeca = 8, .avanco = 0,
    .guia = true, .totaisDaJanela = true, .marcaVazia = nullptr, .cidadeCondensada = false,
    .larguraConsignatario = 0,
    .rodape = {.notas = {29, 32}, .serie = {29, 63}, .peso = {29, 70}, .quantidade = {29, 90},
               .temperatura = {29, 114}, .embarque = {31, 27}, .remetente = {31, 98}, .marca = {33, 26},
               .consignatario = {33, 103}, .origem = {35, 35}, .embarcador = {35, 102}, .transporte = {37, 28},
               .destino = {37, 97}, .horaLacre = {39, 36}, .lacre = {39, 100}, .vias = {41, 75},
               .cidade = {49, 50}, .dia = {49, 92}, .mes = {49, 103}, .ano = {49, 134}}};

// Its edible and inedible footer routines print the same places.
const TFormaPrivada kGuiaTavessa{
    .r0 = 12, .n = 12,
    .colunas = {.descricao = 13, .peso = 75, .quantidade = 95, .natureza = 119},
    .continua = 125, .continuaDepois = 125, .peca = 125, .colunaPeca = 13, .avanco = 0,
    .guia = true, .totaisDaJanela = true, .marcaVazia = nullptr, .cidadeCondensada = false,
    .larguraConsignatario = 34,
    .rodape = {.notas = {24, 33}, .serie = {24, 64}, .peso = {24, 75}, .quantidade = {24, 95},
               .temperatura = {24, 119}, .embarque = {25, 36}, .remetente = {25, 100}, .marca = {26, 34},
               .consignatario = {26, 104}, .origem = {27, 44}, .embarcador = {27, 102}, .transporte = {28, 36},
               .destino = {28, 97}, .horaLacre = {29, 45}, .lacre = {29, 101}, .vias = {30, 87},
               .cidade = {33, 38}, .dia = {33, 84}, .mes = {33, 95}, .ano = {33, 132}}};

// Each call builds a new run, so the row and the sums start afresh for every print.
void Imprime(TJanela& w, const TFormaPrivada& f, int deslocamento = 0) { TCorridaPrivada(w, f, deslocamento).Imprime(); }

}  // namespace
}  // namespace layouts::certificado

namespace cert = layouts::certificado;
using TJanelaCertificado = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoKelvara(TJanelaCertificado*& F_Certificado) {
    const int comestivel = cert::Comestivel(*F_Certificado, "");
    // Only 1 selects the edible form. Of the rest, 0 prints the inedible footer on its table's
    // rows, and other values move it up by one: 25 to 35 become 24 to 34, still below the band,
    // which ends on row 23.
    if (comestivel == 1)
        cert::Imprime(*F_Certificado, cert::kKelvaraComestivel);
    else
        cert::Imprime(*F_Certificado, cert::kKelvaraNaoComestivel, comestivel == 0 ? 0 : -1);
}

void ImprimeCertificadoAvulsoCaruvel(TJanelaCertificado*& F_Certificado) {
    // The result is not used: caruvel's certificate has one table for edible and inedible
    // products.
    cert::Comestivel(*F_Certificado, "/*PRG#8938*/ ");
    cert::Imprime(*F_Certificado, cert::kCaruvel);
}

void ImprimeCertificadoAvulsoOrdane(TJanelaCertificado*& F_Certificado) {
    cert::Comestivel(*F_Certificado, "/*PRG#8938*/ ");
    cert::Imprime(*F_Certificado, cert::kOrdane);
}

void ImprimeCertificadoAvulsoTavessa(TJanelaCertificado*& F_Certificado) {
    cert::Comestivel(*F_Certificado, "/*PRG#8990*/ ");
    cert::Imprime(*F_Certificado, cert::kTavessa);
}

void ImprimeGuiaTransitoAvulsoKelvara(TJanelaCertificado*& F_Certificado) {
    cert::Comestivel(*F_Certificado, "");
    cert::Imprime(*F_Certificado, cert::kGuiaKelvara);
}

void ImprimeGuiaTransitoAvulsoCaruvel(TJanelaCertificado*& F_Certificado) {
    cert::Comestivel(*F_Certificado, "/*PRG#8939*/ ");
    cert::Imprime(*F_Certificado, cert::kGuiaCaruvel);
}

// Ordane and tavessa take their design from the window, which checked the products before
// it sized the page.
void ImprimeGuiaTransitoAvulsoOrdane(TJanelaCertificado*& F_Certificado) {
    // Any value other than 0 selects the edible form here, unlike kelvara's certificate, which
    // asks for exactly 1.
    cert::Imprime(*F_Certificado, F_Certificado->layout_comestivel != 0 ? cert::kGuiaOrdaneComestivel
                                                                         : cert::kGuiaOrdaneNaoComestivel);
}

void ImprimeGuiaTransitoAvulsoTavessa(TJanelaCertificado*& F_Certificado) {
    // One table serves both designs, so the window's choice makes no difference to the places
    // printed here.
    cert::Imprime(*F_Certificado, cert::kGuiaTavessa);
}
