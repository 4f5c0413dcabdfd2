// The conventions, routines, queries and shared blocks of the outgoing-invoice forms
// (Blocos.h); statements in NotaSaida.sql.
#include "layouts/kit/Blocos.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <string_view>

#include "layouts/kit/NotaSaida.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Value.h"
#include "platform/print/Extenso.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts {

namespace sql = NotaSaida_sql;

std::string Mascara(const char* mascara, double valor) { return core::FormatFloat(mascara, valor); }

// Pads the digits with zeros to six and puts the sign in front of them, outside the count: 123
// gives "000123" and -45 gives "-000045". A longer number keeps every digit.
std::string NumeroFormulario(std::int64_t numero) {
    std::string digitos = std::to_string(numero < 0 ? -numero : numero);
    if (digitos.size() < 6) digitos.insert(0, 6 - digitos.size(), '0');
    return numero < 0 ? "-" + digitos : digitos;
}

// A whole number loses its leading zeros, so "00123" gives "123", and only a zero goes through the
// mask. Other numeric texts are formatted by the mask, and a text that is no number comes back as
// it is.
std::string CodigoProduto(const char* mascara, const std::string& codigo) {
    std::int64_t inteiro = 0;
    if (core::TryStrToInt64(codigo, inteiro)) return inteiro == 0 ? Mascara(mascara, 0) : core::IntToStr(inteiro);
    // Longer than any whole number the machine holds: still the code's digits.
    if (codigo.size() > 18 && codigo.find_first_not_of("0123456789") == std::string::npos) {
        // Works on the text itself, because passing through a double would lose the last digits of
        // so long a code.
        const std::size_t primeiro = codigo.find_first_not_of('0');
        return primeiro == std::string::npos ? Mascara(mascara, 0) : codigo.substr(primeiro);
    }
    double v = 0;
    return core::TryStrToFloat(codigo, v) ? Mascara(mascara, v) : codigo;
}

// Cut in place: the text's own buffer is the result (core::Copy would make another).
std::string Corta(std::string texto, int n) {
    // `n` counts characters while resize counts bytes; the offset turns one into the other so that
    // an accented letter is not cut in half. An `n` of zero or less gives an empty text.
    texto.resize(n > 0 ? core::ByteOffsetOf(texto, static_cast<std::size_t>(n)) : 0);
    return texto;
}

// Wraps at blanks, filling each line as far as `n` characters allow. With n = 10, "uma nota de
// saida" gives "uma nota" and "de saida", since adding "de" to the first line would make 11. Runs
// of blanks and line breaks count as one blank, and a word longer than `n` stays whole on a line
// of its own.
std::vector<std::string> QuebraTexto(const std::string& texto, int n) {
    std::vector<std::string> linhas;
    std::string linha, palavra;
    auto junta = [&] {
        if (palavra.empty()) return;
        if (linha.empty()) {
            linha = palavra;
        } else if (core::Length(linha) + 1 + core::Length(palavra) <= n) {
            linha += " " + palavra;
        } else {
            linhas.push_back(linha);
            linha = palavra;
        }
        palavra.clear();
    };
    for (char c : texto) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') junta();
        else palavra += c;
    }
    // The last word has no blank after it to close it, and the last line is pushed only when
    // another word overflows it, so both are finished here. A blank text gives no lines at all.
    junta();
    if (!linha.empty()) linhas.push_back(linha);
    return linhas;
}

// Cuts the number by position, so it must be stored as bare digits: for "J", "11222333000144"
// becomes "11.222.333/0001-44". Type "E" gets the zero document whatever is stored, and any type
// other than "E" and "J" is cut as a CPF. The length is not checked: an empty number leaves just
// the separators.
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc) {
    if (tipoPessoa == "E") return "00.000.000/0000-00";
    auto d = [&](int de, int n) { return core::Copy(cgc, de, n); };
    if (tipoPessoa == "J") return d(1, 2) + "." + d(3, 3) + "." + d(6, 3) + "/" + d(9, 4) + "-" + d(13, 2);
    return d(1, 3) + "." + d(4, 3) + "." + d(7, 3) + "-" + d(10, 2);
}

std::string InscricaoCliente(const TLinha& nota) {
    return nota.Texto("TIPO_PESSOA") == "E" ? "ISENTO" : nota.Texto("INSCRICAO_ESTADUAL_CLIENTE");
}

// Puts the point after the first character: "5101" becomes "5.101". An empty code gives just the
// point.
std::string CodigoNatureza(const std::string& codigo) {
    std::string c = core::Trim(codigo);
    return core::Copy(c, 1, 1) + "." + core::Copy(c, 2, 15);
}

// Returns the amount in words as up to three pieces of 80 characters, starting at characters 1, 81
// and 161, with accents removed. The whole upper-case text goes out through `extenso`, accents
// included; what lies past character 240 is found only there.
std::vector<std::string> PedacosExtenso(double valor, std::string& extenso) {
    print::TExtenso e;
    e.SetValue(valor);
    extenso = core::UpperCase(e.Text());
    std::vector<std::string> pedacos;
    for (int de : {1, 81, 161}) {
        std::string p = core::Copy(extenso, de, 80);
        if (!p.empty()) pedacos.push_back(RemoveAcentos(p));
    }
    return pedacos;
}

std::string Produtor(const TJanelaNotas& janela) {
    if (janela.empresaLista == 2) return "FRIGORIFICO BRISA SERRANA S/A";
    if (janela.empresaLista == 6) return "IND. COM. ALIM. VILA SORENA LTDA";
    return janela.razaoSocialEmpresa;
}

// True only when the note asks for the check, has a registration and was issued no later than the
// registration's last day; an issue on that very day still counts. A registration without a
// validity date is treated as not valid.
bool Suframa(const TLinha& nota) {
    if (nota.Numero("VALIDA_SUFRAMA") == 0 || nota.Nulo("SUFRAMA")) return false;
    if (nota.Nulo("DATA_VALIDADE_SUFRAMA")) return false;
    return nota.Numero("DATA_EMISSAO_NOTA") <= nota.Numero("DATA_VALIDADE_SUFRAMA");
}

// A position whose line is 0 means the form has no such field, and `imp` then skips it. The note
// number, and the nature of operation when it goes in comp17, are printed without that test, so
// the map must give them a real position.
void ImprimeCabecalho(print::TRDprint& j, const TMapaCabecalho& m, const TLinha& nota, std::int64_t numero) {
    auto imp = [&](const TPos& pos, const std::string& texto) {
        if (pos.linha) j.Imp(pos.linha, pos.coluna, texto);
    };
    const std::string numeroNota = NumeroFormulario(numero);
    if (m.fonteXX == print::normal) imp(m.xx, "XX");
    else if (m.xx.linha) j.ImpF(m.xx.linha, m.xx.coluna, "XX", m.fonteXX);
    j.ImpF(m.numero.linha, m.numero.coluna, numeroNota, m.fonteNumero);
    if (m.numeroCanhoto.linha) j.ImpF(m.numeroCanhoto.linha, m.numeroCanhoto.coluna, numeroNota, m.fonteNumero);
    const std::string natureza = Corta(nota.Texto("DESCRICAO_NATUREZA_OPERACAO"), 40);
    if (m.naturezaComp17) j.ImpF(m.natureza.linha, m.natureza.coluna, natureza, print::comp17);
    else imp(m.natureza, natureza);
    imp(m.codigoNatureza, CodigoNatureza(nota.Texto("CODIGO_NATUREZA_OPERACAO")));
    imp(m.cliente, nota.Texto("NOME_CLIENTE"));
    imp(m.documento, DocumentoCliente(nota.Texto("TIPO_PESSOA"), nota.Texto("CGC_CLIENTE")));
    imp(m.emissao, nota.Texto("DATA_EMISSAO"));
    imp(m.endereco, nota.Texto("ENDERECO_CLIENTE"));
    imp(m.bairro, nota.Texto("BAIRRO_CLIENTE"));
    imp(m.cep, nota.Texto("CEP_CLIENTE"));
    imp(m.saida, nota.Texto("DATA_SAIDA"));
    imp(m.cidade, nota.Texto("CIDADE_CLIENTE"));
    imp(m.fone, nota.Texto("FONE_CLIENTE"));
    imp(m.uf, nota.Texto("UF_CLIENTE"));
    imp(m.inscricao, InscricaoCliente(nota));
    imp(m.hora, nota.Texto("HORA_SAIDA"));
}

// Prints two rows of five amounts that share the same columns. The freight comes in as finished
// text because the choice between the amount and "0,00" is made beforehand, as in FreteTotais.
// Without `substituicao` its two boxes get a printed zero rather than a blank.
void ImprimeTotais(print::TRDprint& j, const TMapaTotais& m, const TLinha& nota, const std::string& frete) {
    auto dinheiro = [&](const char* coluna) { return Mascara("###,###,##0.00", nota.Numero(coluna)); };
    const int* c = m.colunas;
    j.Imp(m.linha1, c[0], dinheiro("BASE_ICMS"));
    j.Imp(m.linha1, c[1], dinheiro("IMPOSTO_ICMS"));
    j.Imp(m.linha1, c[2], m.substituicao ? dinheiro("BASE_ICMS_SUBSTITUICAO") : "0,00");
    j.Imp(m.linha1, c[3], m.substituicao ? dinheiro("IMPOSTO_ICMS_SUBSTITUICAO") : "0,00");
    j.Imp(m.linha1, c[4], dinheiro("TOTAL_PRODUTOS"));
    j.Imp(m.linha2, c[0], frete);
    j.Imp(m.linha2, c[1], "0,00");
    j.Imp(m.linha2, c[2], dinheiro("DESPESAS_ACESSORIAS"));
    j.Imp(m.linha2, c[3], dinheiro("VALOR_TOTAL_IPI"));
    j.Imp(m.linha2, c[4], dinheiro("VALOR_TOTAL"));
}

void ImprimeTransporte(print::TRDprint& j, const TMapaTransporte& m, const TLinha& nota) {
    j.Imp(m.linha, m.razao, nota.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    j.Imp(m.linha, m.tipoFrete, nota.Texto("TIPO_FRETE"));
    j.ImpF(m.linha, m.placa, nota.Texto("PLACA_VEICULO"), print::comp12);
    // A form may supply its own way to write the carrier's document; without one the stored text
    // is printed unformatted.
    j.Imp(m.linha, m.cgc, m.documento ? m.documento(nota) : nota.Texto("CGC_TRANSPORTADORA"));
    j.Imp(m.linhaEndereco, m.endereco, nota.Texto("ENDERECO_TRANSPORTADORA"));
    j.Imp(m.linhaEndereco, m.cidade, nota.Texto("CIDADE_TRANSPORTADORA"));
    j.Imp(m.linhaEndereco, m.uf, nota.Texto("UF_TRANSPORTADORA"));
    j.Imp(m.linhaEndereco, m.inscricao, nota.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    // A quantity of zero leaves the box blank instead of printing a 0.
    if (nota.Numero("QUANTIDADE_VOLUMES") != 0) j.Imp(m.linhaVolumes, m.quantidade, nota.Texto("QUANTIDADE_VOLUMES"));
    j.Imp(m.linhaVolumes, m.especie, nota.Texto("ESPECIE_VOLUMES"));
    j.Imp(m.linhaVolumes, m.marca, nota.Texto("MARCA"));
    j.Imp(m.linhaVolumes, m.bruto, Mascara("###.00", nota.Numero("PESO_BRUTO")));
    j.Imp(m.linhaVolumes, m.liquido, Mascara("###.00", nota.Numero("PESO_LIQUIDO")));
}

// The blanks and the text written once into a string of their length; a text that fills
// the width is itself the result.
std::string PreencheEsquerdaKit(std::string texto, int n) {
    // The missing width is counted in characters but the buffer in bytes. "são" with n = 5 is
    // three characters in four bytes: two blanks are missing and the buffer takes six bytes.
    // Padding by bytes would move accented texts one column to the left.
    const int falta = n - core::Length(texto);
    if (falta <= 0) return texto;
    std::string preenchido(static_cast<std::size_t>(falta) + texto.size(), ' ');
    texto.copy(preenchido.data() + falta, texto.size());
    return preenchido;
}

// Joins the text's lines and prints at most three pieces of `peca` characters, one to a line; with
// peca = 60 they start at characters 1, 61 and 121. Whatever lies beyond the third piece is not
// printed.
void ImprimeObservacaoKit(TPagina& p, const std::string& texto, int coluna, int peca) {
    std::string junto = JuntaLinhas(texto);
    for (int i = 0; i < 3; ++i) {
        std::string pedaco = core::Copy(junto, 1 + i * peca, peca);
        // An empty piece uses no line, so the page position and the body's line count move only
        // for what was printed.
        if (pedaco.empty()) continue;
        p.job.Imp(p.linha, coluna, RemoveAcentos(pedaco));
        p.linha++;
        p.linhasCorpo++;
    }
}

// Prints one line for each part between carriage returns. The position moves after each part that
// ends in one, but not after the last: "A\r\nB" prints A, moves one line, prints B and stays on
// B's line. The caller must therefore advance past the last line itself.
void ImprimeTextoCorpoKit(TPagina& p, const std::string& texto, int coluna) {
    if (texto.find('\r') == std::string::npos) {
        p.job.Imp(p.linha, coluna, RemoveAcentos(texto));
        return;
    }
    std::string resto = RemoveAcentos(texto);
    for (std::size_t cr; (cr = resto.find('\r')) != std::string::npos;) {
        // In a CR LF pair the LF is left at the start of the next part, so it is taken out here
        // and once more after the loop.
        p.job.Imp(p.linha, coluna, SubstituiTexto(resto.substr(0, cr), "\n", ""));
        p.linha++;
        p.linhasCorpo++;
        resto = resto.substr(cr + 1);
    }
    resto = SubstituiTexto(resto, "\n", "");
    if (!resto.empty()) p.job.Imp(p.linha, coluna, resto);
}

// The value's own type picks the setter. What is neither text nor integer is set as a float, so a
// caller must wrap each value in the type its statement expects.
void AtribuiBinds(db::Query& q, const std::vector<std::pair<const char*, db::Value>>& binds) {
    for (const auto& [nome, valor] : binds) {
        db::Param* p = q.ParamByName(nome);
        if (valor.IsText()) p->SetAsString(valor.Text());
        else if (valor.IsInteger()) p->SetAsInteger(valor.Integer());
        else p->SetAsFloat(valor.Float());
    }
}

std::vector<TLinha> Consulta(const std::vector<std::string>& texto,
                             const std::vector<std::pair<const char*, db::Value>>& binds) {
    TComando q(texto);
    AtribuiBinds(*q, binds);
    q->Open();
    return Linhas(*q);
}

// ---- the run's reads --------------------------------------------------------------

namespace {

// One pointer a thread: reads gathered by a run are seen only by the thread that created them. The
// constructor and destructor of TLeiturasDaRodada are what change it.
thread_local TLeiturasDaRodada* leiturasAtuais = nullptr;

// Shared by all threads, hence atomic. It is read when a run receives its notes, so a change does
// not touch a run already cut into blocks.
std::atomic<std::size_t> notasPorBloco{TLeiturasDaRodada::kNotasPorBloco};

constexpr std::string_view kMarcaDoBloco = ":NOTAS_DO_BLOCO";
constexpr std::string_view kBindDoBloco = "NOTA_DO_BLOCO_";

// The statement with one bind a note of a block of `n` in place of its mark.
std::vector<std::string> DoBloco(const std::vector<std::string>& texto, std::size_t n) {
    std::string lista;
    // For n = 3 the list reads ":NOTA_DO_BLOCO_0, :NOTA_DO_BLOCO_1, :NOTA_DO_BLOCO_2".
    for (std::size_t i = 0; i < n; ++i) lista += (i ? ", :" : ":") + std::string(kBindDoBloco) + std::to_string(i);
    std::vector<std::string> linhas = texto;
    // Replaces every mark, also several on one line. The search ends because the names put in do
    // not contain the mark; a renamed bind must keep it so.
    for (std::string& l : linhas)
        for (std::size_t p; (p = l.find(kMarcaDoBloco)) != std::string::npos;) l.replace(p, kMarcaDoBloco.size(), lista);
    return linhas;
}

// The rows of a statement of the block: each of its binds the block's note of that place.
std::vector<TLinha> ConsultaDoBloco(const std::vector<std::string>& texto, const std::vector<std::int64_t>& bloco,
                                    const std::vector<std::pair<const char*, db::Value>>& binds = {}) {
    TComando q(texto);
    AtribuiBinds(*q, binds);
    db::Params& params = q->Params();
    for (int i = 0; i < params.Count(); ++i) {
        const std::string& nome = params[i]->UpperName();
        if (nome.compare(0, kBindDoBloco.size(), kBindDoBloco) != 0) continue;
        // The number at the end of the bind's name is its place in the block, so the order in
        // which the statement lists its parameters does not matter. `at` throws if the block has
        // fewer notes than the statement has binds, which is why Alcanca fills the block up.
        params[i]->SetAsInteger(bloco.at(std::stoul(nome.substr(kBindDoBloco.size()))));
    }
    q->Open();
    return Linhas(*q);
}

// The rows of a statement over the block's notes, by the note each names in `coluna`, in the
// statement's order.
std::map<std::int64_t, std::vector<TLinha>> PorNota(std::vector<TLinha> linhas, const char* coluna) {
    // A note without rows gets no entry here; the readers take a missing entry as "read, and
    // nothing found".
    std::map<std::int64_t, std::vector<TLinha>> porNota;
    for (TLinha& l : linhas) porNota[l.Chave(coluna)].push_back(std::move(l));
    return porNota;
}

// A note's products in the order of its own statement: by code, a code's items in the order
// they were entered. Sorted here, a note at a time, rather than by the block's statement:
// the engine's sorter wrote every row of the block, twenty-one columns, out and read it back.
void OrdenaProdutos(std::vector<TLinha>& produtos) {
    // What a row is sorted by, plus where it stands, so that the sort moves these small keys and
    // not the rows.
    struct TChave {
        db::Value codigo;
        std::int64_t ordem;
        std::size_t indice;
    };
    std::vector<TChave> chaves;
    chaves.reserve(produtos.size());
    for (std::size_t i = 0; i < produtos.size(); ++i)
        chaves.push_back({produtos[i].ValorDe("CODIGO_PRODUTO"), produtos[i].Chave("ORDEM_DO_ITEM"), i});
    std::sort(chaves.begin(), chaves.end(), [](const TChave& a, const TChave& b) {
        // ORDER BY's order, as both engines sort codes (texts in C): NULL last.
        if (a.codigo.IsNull() != b.codigo.IsNull()) return b.codigo.IsNull();
        const int c = db::CompareValues(a.codigo, b.codigo);
        // std::sort does not keep equal elements in order, so the index settles the last tie: two
        // rows with the same code and the same order stay as they were read.
        return c != 0 ? c < 0 : a.ordem != b.ordem ? a.ordem < b.ordem : a.indice < b.indice;
    });
    std::vector<TLinha> ordenados;
    ordenados.reserve(produtos.size());
    // Each index occurs once among the keys, so no row is moved out twice.
    for (const TChave& c : chaves) ordenados.push_back(std::move(produtos[c.indice]));
    produtos = std::move(ordenados);
}

}  // namespace

// What a run has read so far. An optional without a value means "not asked yet", while one holding
// an empty map means "asked, and nothing came". Alcanca drops the block's part when the run enters
// another block; the run's part stays as long as the object does.
struct TLeiturasDaRodada::TDados {
    // The run's notes in its order, each with its load (0: none).
    std::vector<std::pair<std::int64_t, std::int64_t>> rodada;
    // The statements below are built with exactly this many note binds, so the two must change
    // together.
    std::size_t porBloco = 0;
    std::vector<std::string> produtos, linhas, parcelasTexto, observacoesTexto, resumoTexto, pautaTexto,
        classificacoesTexto, motoristasTexto;

    // The block the run has reached: its notes (the last one repeated to the block's size) and
    // what was read of them.
    std::optional<std::size_t> bloco;
    std::vector<std::int64_t> binds;
    // Tell whether a question belongs to the current block. Unlike `binds` they hold no repeats,
    // and `romaneios` leaves out notes without a load.
    std::set<std::int64_t> notas, romaneios;
    std::optional<std::map<std::int64_t, std::vector<TLinha>>> itens, parcelas, resumo;
    std::optional<std::map<std::int64_t, std::pair<std::string, std::string>>> observacoes;
    std::optional<std::map<std::int64_t, std::vector<std::string>>> classificacoes;
    // The one price table that `precos` was read for; the prices are not keyed by table, so the
    // two are cleared together.
    std::optional<std::int64_t> tabelaDosPrecos;
    // Note, then product, then price. A product with an empty price is kept as an entry without a
    // value, apart from a product that has no entry.
    std::map<std::int64_t, std::map<std::int64_t, std::optional<double>>> precos;
    std::optional<std::map<std::int64_t, std::string>> motoristas;

    // The run's.
    std::set<std::int64_t> itensDados;  // bodies already handed over (moved out)
    std::optional<TLinha> parametros;
    std::optional<std::int64_t> tabelaPauta;
    bool parcelasDaNota = false;  // read each note's instalments on their own from now on
};

// Becomes the current reader of this thread and remembers the one before, which the destructor
// puts back. Nested readers must therefore end in the reverse order of their creation, on the
// thread that made them.
TLeiturasDaRodada::TLeiturasDaRodada() : d_(std::make_unique<TDados>()), anterior_(leiturasAtuais) {
    leiturasAtuais = this;
}

TLeiturasDaRodada::~TLeiturasDaRodada() { leiturasAtuais = anterior_; }

TLeiturasDaRodada* TLeiturasDaRodada::Atual() { return leiturasAtuais; }

// Zero brings back the default size.
void TLeiturasDaRodada::NotasPorBloco(std::size_t n) { notasPorBloco = n ? n : kNotasPorBloco; }

// Sets the run's notes and prepares its statements, but reads nothing. Until Alcanca is called no
// note belongs to a block, and the questions about notes and loads get no answer from here. The
// parameters, the pauta table and the record of bodies handed over are not cleared.
void TLeiturasDaRodada::Notas(const std::vector<TLinha>& notas) {
    TDados& d = *d_;
    d.rodada.clear();
    for (const TLinha& n : notas)
        d.rodada.emplace_back(n.Chave("SEQUENCIAL_NOTA_SAIDA"),
                              n.Nulo("SEQUENCIAL_ROMANEIO") ? 0 : n.Chave("SEQUENCIAL_ROMANEIO"));
    // A run smaller than a block reads in one block of its own size.
    d.porBloco = std::max<std::size_t>(1, std::min(notasPorBloco.load(), d.rodada.size()));
    // All blocks have the same number of binds, so each text is built once and serves the whole
    // run.
    d.produtos = DoBloco(sql::ProdutosDaRodada, d.porBloco);
    d.linhas = DoBloco(sql::LinhasDaRodada, d.porBloco);
    d.parcelasTexto = DoBloco(sql::ParcelasDaRodada, d.porBloco);
    d.observacoesTexto = DoBloco(sql::ObservacoesDaRodada, d.porBloco);
    d.resumoTexto = DoBloco(sql::ResumoDaRodada, d.porBloco);
    d.pautaTexto = DoBloco(sql::PautaDaRodada, d.porBloco);
    d.classificacoesTexto = DoBloco(sql::ClassificacoesDaRodada, d.porBloco);
    d.motoristasTexto = DoBloco(sql::MotoristasDaRodada, d.porBloco);
    d.bloco.reset();
    d.notas.clear();
    d.romaneios.clear();
}

// Must be called with a note's position in the run before that note's data is asked for. With 120
// notes in blocks of 50, position 73 falls in block 1, which holds positions 50 to 99. Calls
// within the same block return at once, so it can be called for every note; a position outside the
// run changes nothing.
void TLeiturasDaRodada::Alcanca(std::size_t indice) {
    TDados& d = *d_;
    if (indice >= d.rodada.size()) return;
    const std::size_t bloco = indice / d.porBloco;
    if (d.bloco == bloco) return;
    // What was read of the block before goes; the block's statements run on its first questions.
    d.bloco = bloco;
    d.binds.clear();
    d.notas.clear();
    d.romaneios.clear();
    const std::size_t de = bloco * d.porBloco, ate = std::min(de + d.porBloco, d.rodada.size());
    for (std::size_t i = de; i < ate; ++i) {
        d.binds.push_back(d.rodada[i].first);
        d.notas.insert(d.rodada[i].first);
        if (d.rodada[i].second) d.romaneios.insert(d.rodada[i].second);
    }
    // The last block may be short, but its statements still have `porBloco` binds, and each needs
    // a value. With 20 notes in a block of 50 the last note fills the other 30 places; a value
    // repeated in an IN list does not bring its rows twice.
    d.binds.resize(d.porBloco, d.binds.back());
    d.itens.reset();
    d.parcelas.reset();
    d.resumo.reset();
    d.observacoes.reset();
    d.classificacoes.reset();
    d.tabelaDosPrecos.reset();
    d.precos.clear();
    d.motoristas.reset();
}

// One negative number is enough: from then on Parcelas gives no answer from the block and each
// note's own statement is run. The flag stays on in later blocks too.
void TLeiturasDaRodada::NotaGravada(std::int64_t numero) {
    if (numero < 0) d_->parcelasDaNota = true;
}

std::optional<std::vector<TLinha>> TLeiturasDaRodada::Itens(std::int64_t nota) {
    TDados& d = *d_;
    // The rows are moved out to the caller, so a note is answered once; a second question gets no
    // value and the free Itens reads the note again. The block is tested first, so that a note
    // outside it is not marked as handed over.
    if (!d.notas.count(nota) || !d.itensDados.insert(nota).second) return std::nullopt;
    if (!d.itens) {
        // The products, then the rest, as the note's own statement orders them.
        d.itens = PorNota(ConsultaDoBloco(d.produtos, d.binds), "NOTA_DA_RODADA");
        // Only products are in the map at this point. Sorting after the other lines were appended
        // would mix them in among the products.
        for (auto& [n, produtos] : *d.itens) OrdenaProdutos(produtos);
        for (auto& [n, linhas] : PorNota(ConsultaDoBloco(d.linhas, d.binds), "NOTA_DA_RODADA")) {
            // Creates the entry when the note has lines but no products.
            std::vector<TLinha>& destino = (*d.itens)[n];
            destino.insert(destino.end(), std::make_move_iterator(linhas.begin()), std::make_move_iterator(linhas.end()));
        }
    }
    auto it = d.itens->find(nota);
    // An empty vector is an answer: the note was read and has no items, so no other statement is
    // run for it. Only nullopt sends the caller there.
    if (it == d.itens->end()) return std::vector<TLinha>{};
    std::vector<TLinha> itens = std::move(it->second);
    d.itens->erase(it);
    return itens;
}

std::optional<std::vector<TLinha>> TLeiturasDaRodada::Parcelas(std::int64_t nota, std::int64_t numero) {
    TDados& d = *d_;
    if (!d.notas.count(nota) || d.parcelasDaNota) return std::nullopt;
    if (!d.parcelas) d.parcelas = PorNota(ConsultaDoBloco(d.parcelasTexto, d.binds), "NOTA_DA_RODADA");
    // As the note's own statement answers them: the number, the due date and the value.
    static const auto colunas = std::make_shared<const TLinha::TColunas>(
        TLinha::TColunas{{"DATA_VENCIMENTO", 0}, {"NUMERO_TITULO", 1}, {"VALOR", 2}});
    std::vector<TLinha> parcelas;
    auto it = d.parcelas->find(nota);
    if (it == d.parcelas->end()) return parcelas;
    // The block's statement gives only the suffix of each title, and the note's number comes from
    // the caller and goes in front: 1234 with a suffix "-1" gives "1234-1". The rows held are
    // copied, so a note can be asked again, even with another number.
    const std::string prefixo = std::to_string(numero);
    for (const TLinha& t : it->second)
        parcelas.emplace_back(colunas, std::vector<db::Value>{t.ValorDe("DATA_VENCIMENTO"),
                                                              db::Value(prefixo + t.Texto("SUFIXO_TITULO")),
                                                              t.ValorDe("VALOR")});
    return parcelas;
}

// One read brings both texts of every note in the block, and `marchant` picks which one is
// returned. The answer has at most one text; if the statement gave several rows for a note, the
// last one stays.
std::optional<std::vector<std::string>> TLeiturasDaRodada::Observacoes(std::int64_t nota, bool marchant) {
    TDados& d = *d_;
    if (!d.notas.count(nota)) return std::nullopt;
    if (!d.observacoes) {
        d.observacoes.emplace();
        for (const TLinha& l : ConsultaDoBloco(d.observacoesTexto, d.binds))
            (*d.observacoes)[l.Chave("NOTA_DA_RODADA")] = {l.Texto("OBSERVACAO"), l.Texto("OBSERVACAO_MARCHANT")};
    }
    auto it = d.observacoes->find(nota);
    if (it == d.observacoes->end()) return std::vector<std::string>{};
    return std::vector<std::string>{marchant ? it->second.second : it->second.first};
}

std::optional<std::vector<TLinha>> TLeiturasDaRodada::Resumo(std::int64_t nota) {
    TDados& d = *d_;
    if (!d.notas.count(nota)) return std::nullopt;
    if (!d.resumo) d.resumo = PorNota(ConsultaDoBloco(d.resumoTexto, d.binds), "NOTA_DA_RODADA");
    auto it = d.resumo->find(nota);
    return it == d.resumo->end() ? std::vector<TLinha>{} : it->second;
}

std::optional<std::map<std::int64_t, std::optional<double>>> TLeiturasDaRodada::PrecosPauta(std::int64_t nota,
                                                                                             std::int64_t tabela) {
    TDados& d = *d_;
    // The prices held belong to the first table asked for in this block. A question about another
    // table gets no answer, so prices of two tables never mix, and the free PrecosPauta reads that
    // table itself.
    if (!d.notas.count(nota) || (d.tabelaDosPrecos && *d.tabelaDosPrecos != tabela)) return std::nullopt;
    if (!d.tabelaDosPrecos) {
        d.tabelaDosPrecos = tabela;
        for (const TLinha& l :
             ConsultaDoBloco(d.pautaTexto, d.binds, {{"sequencial_tabela_preco", db::Value(tabela)}}))
            d.precos[l.Chave("NOTA_DA_RODADA")][l.Chave("SEQUENCIAL_PRODUTO")] =
                l.Nulo("PRECO") ? std::nullopt : std::optional<double>(l.Numero("PRECO"));
    }
    auto it = d.precos.find(nota);
    return it == d.precos.end() ? std::map<std::int64_t, std::optional<double>>{} : it->second;
}

std::optional<std::vector<std::string>> TLeiturasDaRodada::Classificacoes(std::int64_t nota) {
    TDados& d = *d_;
    if (!d.notas.count(nota)) return std::nullopt;
    if (!d.classificacoes) {
        d.classificacoes.emplace();
        for (const TLinha& l : ConsultaDoBloco(d.classificacoesTexto, d.binds))
            (*d.classificacoes)[l.Chave("NOTA_DA_RODADA")].push_back(l.Texto("CODIGO_CLASSIFICACAO") + "-" +
                                                                      l.Texto("CLASSIFICACAO_FISCAL"));
    }
    auto it = d.classificacoes->find(nota);
    return it == d.classificacoes->end() ? std::vector<std::string>{} : it->second;
}

// Asked by load, not by note. A note without a load is stored with 0, which is left out of the
// block's loads, so 0 gets nullopt. A load of the block without a driver gives an empty text. Of
// several rows for a load the first is kept, as the free Motorista does.
std::optional<std::string> TLeiturasDaRodada::Motorista(std::int64_t romaneio) {
    TDados& d = *d_;
    if (!d.romaneios.count(romaneio)) return std::nullopt;
    if (!d.motoristas) {
        d.motoristas.emplace();
        for (const TLinha& l : ConsultaDoBloco(d.motoristasTexto, d.binds))
            d.motoristas->emplace(l.Chave("SEQUENCIAL_ROMANEIO"), "Motorista: " + l.Texto("NOME_MOTORISTA"));
    }
    auto it = d.motoristas->find(romaneio);
    return it == d.motoristas->end() ? std::string() : it->second;
}

namespace {

std::vector<TLinha> Abre(const std::vector<std::string>& texto, const std::vector<std::pair<const char*, db::Value>>& binds) {
    return Consulta(texto, binds);
}

// Without a row for the company an empty line is returned, not an error.
TLinha ParametrosDaEmpresa() {
    auto l = Abre(sql::Q_Parametros, {{"codigo_empresa", db::Value(EmpresaAtual().AsInteger())}});
    return l.empty() ? TLinha() : l[0];
}

// 0 stands for no table found.
std::int64_t TabelaPautaDaInstalacao() {
    auto l = Abre(sql::TabelaPauta, {});
    return l.empty() ? 0 : l[0].Chave("TABELA_PAUTA");
}

}  // namespace

std::vector<TLinha> Notas() { return Abre(sql::Q_Imprime_Nota, {}); }

std::int64_t EmpresaDaNota(std::int64_t nota) {
    auto l = Abre(sql::EmpresaDaNota, {{"nota_saida", db::Value(nota)}});
    return l.empty() ? 0 : l[0].Chave("CODIGO_EMPRESA");
}

std::string UfEmpresaDaNota(std::int64_t nota) {
    auto l = Abre(sql::EmpresaUfDaNota, {{"nota_saida", db::Value(nota)}});
    return l.empty() ? "" : l[0].Texto("UF");
}

// Asks the run's reader first, when there is one, and runs the note's own statement only if that
// gives nullopt. An empty answer is final. The other reads that go through a block follow the same
// path, so a form prints the same way with or without a reader.
std::vector<TLinha> Parcelas(std::int64_t nota, std::int64_t numero) {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual())
        if (auto p = r->Parcelas(nota, numero)) return std::move(*p);
    return Abre(sql::Q_Fatura,
                {{"nota", db::Value(std::to_string(numero))}, {"sequencial_nota_saida", db::Value(nota)}});
}

std::vector<TLinha> Itens(std::int64_t nota) {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual())
        if (auto i = r->Itens(nota)) return std::move(*i);
    return Abre(sql::Q_Item_Nota_Frig, {{"sequencial_nota_saida", db::Value(nota)}});
}

std::vector<std::string> Observacoes(std::int64_t nota, bool marchant) {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual())
        if (auto o = r->Observacoes(nota, marchant)) return std::move(*o);
    std::vector<std::string> o;
    for (const TLinha& l : Abre(marchant ? sql::Q_ObservacaoMarchant : sql::Q_Observacao_MetodoC,
                                {{"sequencial_nota_saida", db::Value(nota)}}))
        o.push_back(l.Texto("OBSERVACAO"));
    return o;
}

TLinha Parametros() {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual()) return r->Parametros();
    return ParametrosDaEmpresa();
}

// Not part of the block's reads: each call runs its statement. No row gives nullopt, which
// FreteTotais counts as not being type "1".
std::optional<TLinha> Frete(std::int64_t nota, const std::string& tipoFrete) {
    auto l = Abre(sql::Q_Frete, {{"sequencial_nota_saida", db::Value(nota)}, {"tipo_frete", db::Value(tipoFrete)}});
    if (l.empty()) return std::nullopt;
    return l[0];
}

std::vector<TLinha> Resumo(std::int64_t nota) {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual())
        if (auto l = r->Resumo(nota)) return std::move(*l);
    return Abre(sql::Q_Resumo, {{"sequencial_nota_saida", db::Value(nota)}});
}

std::int64_t TabelaPauta() {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual()) return r->TabelaPauta();
    return TabelaPautaDaInstalacao();
}

std::map<std::int64_t, std::optional<double>> PrecosPauta(std::int64_t nota, std::int64_t tabela) {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual())
        if (auto p = r->PrecosPauta(nota, tabela)) return std::move(*p);
    std::map<std::int64_t, std::optional<double>> precos;
    for (const TLinha& l : Abre(sql::Q_PautaDaNota, {{"sequencial_tabela_preco", db::Value(tabela)},
                                                     {"sequencial_nota_saida", db::Value(nota)}}))
        precos[l.Chave("SEQUENCIAL_PRODUTO")] =
            l.Nulo("PRECO") ? std::nullopt : std::optional<double>(l.Numero("PRECO"));
    return precos;
}

std::vector<std::string> Classificacoes(std::int64_t nota) {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual())
        if (auto c = r->Classificacoes(nota)) return std::move(*c);
    std::vector<std::string> c;
    for (const TLinha& l : Abre(sql::Classificacoes, {{"SEQ_NOTA", db::Value(nota)}}))
        c.push_back(l.Texto("CODIGO_CLASSIFICACAO") + "-" + l.Texto("CLASSIFICACAO_FISCAL"));
    return c;
}

std::string Motorista(std::int64_t romaneio) {
    if (TLeiturasDaRodada* r = TLeiturasDaRodada::Atual())
        if (auto m = r->Motorista(romaneio)) return std::move(*m);
    auto l = Abre(sql::Motorista, {{"SEQUENCIAL_ROMANEIO", db::Value(romaneio)}});
    return l.empty() ? "" : "Motorista: " + l[0].Texto("NOME_MOTORISTA");
}

// Read on the first call and kept for the run, so a later change of the current company does not
// show. The reference is good only while this object lives; the free Parametros returns a copy
// instead.
const TLinha& TLeiturasDaRodada::Parametros() {
    if (!d_->parametros) d_->parametros = ParametrosDaEmpresa();
    return *d_->parametros;
}

std::int64_t TLeiturasDaRodada::TabelaPauta() {
    // An optional rather than a test for 0, so that "no table" is remembered too and not asked for
    // again at each note.
    if (!d_->tabelaPauta) d_->tabelaPauta = TabelaPautaDaInstalacao();
    return *d_->tabelaPauta;
}

// The amount comes from the note's FRETE; the freight row only helps decide whether it shows. With
// IMPRIME_FRETE_NOTA at 0 and a freight of type "2", or none, the box gets "0,00"; with type "1",
// or the parameter on, the amount is printed.
std::string FreteTotais(const TNotaImpressa& n, const TLinha& parametros, const std::vector<TLinha>& itens) {
    // The freight type of the item query's last row, as the body pass left it.
    std::string tipo = itens.empty() ? "" : itens.back().Texto("TIPO_FRETE");
    auto frete = Frete(n.nota.Chave("SEQUENCIAL_NOTA_SAIDA"), tipo);
    bool tipoUm = frete && frete->Texto("TIPO_FRETE") == "1";
    if (parametros.Numero("IMPRIME_FRETE_NOTA") == 0 && !tipoUm) return "0,00";
    return Mascara("###,###,##0.00", n.nota.Numero("FRETE"));
}

// Prints the products whose pauta price is above the price charged, at most 12 of them over three
// columns. The items are taken in the order given, so their order decides which ones fit.
void ImprimePauta(TPagina& p, std::int64_t nota, const std::vector<TLinha>& itens, const TMapaPauta& mapa) {
    const std::int64_t tabela = TabelaPauta();
    const auto precos = PrecosPauta(nota, tabela);
    // One above the first line, because the line is advanced just before each product is printed.
    int contadas = 0, coluna = 0, linha = mapa.primeiraLinha - 1;
    bool primeiraDaColuna = true;
    for (const TLinha& item : itens) {
        if (item.Nulo("SEQUENCIAL_PRODUTO")) continue;
        const auto achado = precos.find(item.Chave("SEQUENCIAL_PRODUTO"));
        const std::optional<double> preco = achado == precos.end() ? std::nullopt : achado->second;
        // A product without a price in the table is left out, and so is one sold at exactly the
        // pauta price.
        if (!preco || *preco <= item.Numero("VALOR_UNITARIO")) continue;
        if (contadas >= 12 || coluna >= 3) {
            ++contadas;
            continue;
        }
        // Tied to the first product that qualifies, so a note without any prints neither label nor
        // heading.
        if (contadas == 0) p.job.Imp(mapa.linhaRotulo, mapa.colunaRotulo, "Pauta Fiscal:");
        // The first column always gets its heading, the others only when the map asks for it.
        if (primeiraDaColuna && (coluna == 0 || mapa.cabecalhoEmTodas))
            p.job.Imp(mapa.linhaCabecalho, mapa.codigo[coluna], "Produto   Valor Pauta");
        primeiraDaColuna = false;
        ++linha;
        p.job.Imp(linha, mapa.codigo[coluna], AlinhaDireita(item.Texto("CODIGO_PRODUTO"), 7));
        p.job.Imp(linha, mapa.preco[coluna], AlinhaDireita(Mascara("#,###,##0.00", *preco), 12));
        ++contadas;
        if (linha >= mapa.ultimaLinha) {
            ++coluna;
            linha = mapa.linhaVolta;
            primeiraDaColuna = true;
        }
    }
}

// Prints one line per summary row from `m.linha` down and returns how many lines it used, 0 when
// there are none. It sets no limit on the rows, so the caller must use the result to place what
// follows.
int ImprimeResumo(print::TRDprint& j, std::int64_t nota, const TMapaResumo& m) {
    int l = m.linha;
    for (const TLinha& r : Resumo(nota)) {
        j.Imp(l, m.colunas[0], AlinhaDireita(r.Texto("CODIGO_NATUREZA_OPERACAO"), 7));
        j.Imp(l, m.colunas[1], AlinhaDireita(Mascara("#,###,##0.00", r.Numero("BASE_CALCULO")), 12));
        j.Imp(l, m.colunas[2], AlinhaEsquerda(r.Texto("OBSERVACAO"), m.larguraObservacao));
        j.Imp(l, m.colunas[3], AlinhaDireita(Mascara("#,###,##0.00", r.Numero("IMPOSTO_DEBITADO")), 12));
        j.Imp(l, m.colunas[4], Mascara("##0.00", r.Numero("ALIQUOTA")));
        ++l;
    }
    return l - m.linha;
}

void ImprimeLista(print::TRDprint& j, const std::vector<std::string>& entradas, const std::vector<int>& linhas,
                  const std::vector<int>& colunas) {
    std::size_t i = 0;
    for (const std::string& c : entradas) {
        std::size_t l = i / colunas.size();
        if (l >= linhas.size()) break;
        j.Imp(linhas[l], colunas[i % colunas.size()], c);
        ++i;
    }
}

void ImprimeClassificacoes(TPagina& p, std::int64_t nota, const std::vector<int>& linhas, const std::vector<int>& colunas) {
    ImprimeLista(p.job, Classificacoes(nota), linhas, colunas);
}

}  // namespace layouts
