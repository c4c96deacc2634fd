#include "layouts/guides/U_QuadrosGuiaTransito.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoCurto.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include <optional>
#include <span>
#include <vector>

namespace zelta::layouts {

namespace {

constexpr auto C17 = print::comp17;
constexpr auto N = print::normal;

// A cell of a block: the value it names (below), at its row and column from
// the window's Col. A free text (a name, a place) stops at the paper's edge;
// numbers and dates print whole, the page taking the columns they need.
Posicao cel(int linha, int coluna, const char* valor, print::Fontes fontes = C17) {
    return {linha, coluna, QString::fromLatin1(valor), {}, fontes};
}
Posicao livre(int linha, int coluna, const char* valor, const char* quando = "") {
    return {linha, coluna, QString::fromLatin1(valor), {}, C17, QString::fromLatin1(quando), false, true};
}

// The values a block names:
//  NOTAS             edit_notas, else NOTAS
//  SERIE, GRAUS      edSerie; edGrau1 + " " + edGrau2
//  PESO, QUANTIDADE  Total_Peso in 15, Total_Quantidade in 9
//  PONTO_EMBARQUE, REMETENTE, MARCA, EMBARCADOR
//                    the transfer edit (the block's switch), else the row's
//  CONSIGNATARIO     edit_consignatario, else "DIVERSOS", else the first consignee
//  DESTINO           edit_destino, else "DIVERSOS", else DESTINO
//  ORIGEM            the transfer edit, else ESTABELECIMENTO_ORIGEM, else
//                    MARCA + " - S.I.F " + SIF; ORIGEM_PLANTA the plant's
//                    word instead of MARCA, ORIGEM_SIF nothing before it
//  ORIGEM_TRANSFERENCIA  the transfer edit (condition "transferencia")
//  MEIO_TRANSPORTE, NUMERO_LACRE, HORA_LACRE  the row's
//  LACRE_SIF         NUMERO_LACRE + " / S.I.F " + SIF
//  HORA_DIGITADA     the seal time, only when one was typed
//  VIAS              edVias in "00"
//  OBSERVACAO_1, OBSERVACAO_2  OBSERVACAO_CERTIFICADO in two pieces of 82
//  CIDADE            CIDADE right-aligned in 24
//  DIA, MES, ANO, ANO_CURTO  today: "dd", the month's name, "yyyy", "yy"
const char* const kPlantaOmbrel = "OMBREL";

// Which of the block's values a source gives: the five transfer values
// switched by CheckBox2, the brand alone, or the row's.
const QString kFonteQuadro = QStringLiteral("quadroGuia");
const QString kFonteQuadroSemTransferencia = QStringLiteral("quadroGuiaSemTransferencia");
const QString kFonteQuadroMarca = QStringLiteral("quadroGuiaMarcaTransferencia");
const QString kTextoSif = QStringLiteral("TEXTO");
const QString kMetodoC = QStringLiteral("metodoC");

// Q_SIF's numbers on one row, five columns apart from the position's
// column, each after the list's text (its name after "sifs"). The list
// prints after the block's first `apos` cells, where the form has it: a cell
// after it on its row covers what the list reaches there.
struct ListaSif {
    const char* antes;
    size_t apos;
};
QString nomeListaSif(const char* antes) { return QStringLiteral("sifs") + QString::fromUtf8(antes); }

struct Quadro {
    std::span<const Posicao> celulas;
    const QString& fonte;
    std::span<const Posicao> sif = {}; // the list's position, its first SIF's
    ListaSif lista = {"", 0};
};

const Posicao kWendoraMetodoC[] = {
    livre(23, 25, "NOTAS"),     cel(23, 55, "SERIE"),          cel(23, 71, "PESO"),
    cel(23, 92, "QUANTIDADE"),  cel(23, 107, "GRAUS"),         livre(24, 31, "PONTO_EMBARQUE"),
    livre(24, 95, "REMETENTE"), livre(25, 28, "MARCA"),        livre(25, 98, "CONSIGNATARIO"),
    livre(26, 39, "ORIGEM"),    livre(26, 97, "EMBARCADOR"),   livre(27, 30, "MEIO_TRANSPORTE"),
    livre(27, 92, "DESTINO"),   livre(28, 96, "NUMERO_LACRE"), cel(28, 40, "HORA_DIGITADA"),
    cel(29, 80, "VIAS"),        livre(30, 15, "OBSERVACAO_1"), livre(31, 15, "OBSERVACAO_2"),
    cel(32, 25, "CIDADE", N),   cel(32, 77, "DIA", N),         cel(32, 95, "MES", N),
    cel(32, 126, "ANO", N),
};
const Posicao kWendora[] = {
    livre(23, 25, "NOTAS"),
    cel(23, 55, "SERIE"),
    cel(23, 71, "PESO"),
    cel(23, 92, "QUANTIDADE"),
    cel(23, 107, "GRAUS"),
    livre(24, 31, "PONTO_EMBARQUE"),
    livre(24, 95, "REMETENTE"),
    livre(25, 28, "MARCA"),
    livre(25, 98, "CONSIGNATARIO"),
    livre(26, 39, "ORIGEM_TRANSFERENCIA", "transferencia"),
    cel(26, 45, "\"S.I.F.\""),
    livre(26, 97, "EMBARCADOR"),
    livre(27, 30, "MEIO_TRANSPORTE"),
    livre(27, 92, "DESTINO"),
    livre(28, 96, "NUMERO_LACRE"),
    cel(28, 40, "HORA_DIGITADA"),
    cel(29, 75, "VIAS"),
    cel(33, 45, "CIDADE", N),
    cel(33, 86, "DIA", N),
    cel(33, 96, "MES", N),
    cel(34, 125, "ANO", N),
};
const Posicao kOmbrelMetodoC[] = {
    livre(23, 25, "NOTAS"),     cel(23, 49, "SERIE"),          cel(23, 71, "PESO"),
    cel(23, 92, "QUANTIDADE"),  cel(23, 107, "GRAUS"),         livre(26, 31, "PONTO_EMBARQUE"),
    livre(26, 95, "REMETENTE"), livre(27, 28, "MARCA"),        livre(27, 98, "CONSIGNATARIO"),
    livre(28, 39, "ORIGEM"),    livre(28, 97, "EMBARCADOR"),   livre(29, 30, "MEIO_TRANSPORTE"),
    livre(29, 92, "DESTINO"),   livre(30, 96, "NUMERO_LACRE"), cel(31, 40, "HORA_DIGITADA"),
    cel(31, 80, "VIAS"),        livre(32, 15, "OBSERVACAO_1"), livre(33, 15, "OBSERVACAO_2"),
    cel(34, 45, "CIDADE", N),   cel(34, 90, "DIA", N),         cel(34, 100, "MES", N),
    cel(34, 130, "ANO", N),
};
const Posicao kOmbrel[] = {
    livre(23, 25, "NOTAS"),
    cel(23, 49, "SERIE"),
    cel(23, 71, "PESO"),
    cel(23, 92, "QUANTIDADE"),
    cel(23, 107, "GRAUS"),
    livre(26, 31, "PONTO_EMBARQUE"),
    livre(26, 95, "REMETENTE"),
    livre(27, 28, "MARCA"),
    livre(27, 98, "CONSIGNATARIO"),
    livre(28, 39, "ORIGEM_TRANSFERENCIA", "transferencia"),
    cel(28, 52, "\"S.I.F.\""),
    livre(28, 97, "EMBARCADOR"),
    livre(29, 30, "MEIO_TRANSPORTE"),
    livre(29, 92, "DESTINO"),
    livre(30, 96, "NUMERO_LACRE"),
    cel(31, 40, "HORA_DIGITADA"),
    cel(32, 75, "VIAS"),
    cel(33, 45, "CIDADE", N),
    cel(33, 86, "DIA", N),
    cel(33, 96, "MES", N),
    cel(34, 125, "ANO", N),
};
const Posicao kResumido[] = {
    livre(22, 25, "NOTAS"),         cel(22, 49, "SERIE"),        cel(22, 71, "PESO"),
    cel(22, 92, "QUANTIDADE"),      cel(22, 107, "GRAUS"),       livre(25, 31, "PONTO_EMBARQUE"),
    livre(25, 95, "REMETENTE"),     cel(26, 31, "\"OMBREL\""),   livre(26, 95, "CONSIGNATARIO"),
    livre(28, 31, "ORIGEM_PLANTA"), livre(28, 95, "EMBARCADOR"), livre(29, 30, "MEIO_TRANSPORTE"),
    livre(29, 95, "DESTINO"),       cel(30, 40, "HORA_LACRE"),   cel(31, 40, "HORA_DIGITADA"),
    livre(31, 96, "LACRE_SIF"),     cel(33, 71, "VIAS"),         cel(36, 48, "CIDADE", N),
    cel(36, 92, "DIA", N),          cel(36, 104, "MES", N),      cel(36, 134, "ANO_CURTO", N),
};
const Posicao kPelorra[] = {
    livre(27, 26, "NOTAS"),      cel(27, 53, "SERIE"),         cel(27, 80, "PESO"),
    cel(27, 101, "QUANTIDADE"),  cel(27, 116, "GRAUS"),        livre(29, 40, "PONTO_EMBARQUE"),
    livre(29, 104, "REMETENTE"), livre(30, 40, "MARCA"),       livre(30, 104, "CONSIGNATARIO"),
    livre(31, 40, "ORIGEM_SIF"), livre(31, 104, "EMBARCADOR"), livre(32, 39, "MEIO_TRANSPORTE"),
    livre(32, 104, "DESTINO"),   cel(33, 49, "HORA_LACRE"),    cel(33, 49, "HORA_DIGITADA"),
    livre(33, 105, "LACRE_SIF"), cel(34, 89, "VIAS"),          cel(40, 49, "CIDADE", N),
    cel(40, 99, "DIA", N),       cel(40, 113, "MES", N),       cel(40, 143, "ANO_CURTO", N),
};

const Posicao kSifWendoraMetodoC[] = {cel(26, 52, "TEXTO")};
const Posicao kSifWendora[] = {cel(26, 50, "TEXTO")};
const Posicao kSifOmbrelMetodoC[] = {cel(28, 52, "TEXTO")};
const Posicao kSifOmbrel[] = {cel(28, 58, "TEXTO")};

// The list after the origin (and "S.I.F."), before the shipper.
const Quadro kQuadroWendoraMetodoC{kWendoraMetodoC, kFonteQuadro, kSifWendoraMetodoC, {",", 10}};
const Quadro kQuadroWendora{kWendora, kFonteQuadro, kSifWendora, {" ", 11}};
const Quadro kQuadroOmbrelMetodoC{kOmbrelMetodoC, kFonteQuadro, kSifOmbrelMetodoC, {",", 10}};
const Quadro kQuadroOmbrel{kOmbrel, kFonteQuadro, kSifOmbrel, {" ", 11}};
const Quadro kQuadroResumido{kResumido, kFonteQuadroSemTransferencia};
const Quadro kQuadroPelorra{kPelorra, kFonteQuadroMarca};

bool metodoC() {
    return LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C");
}

// The block as foot blocks where `quando` holds, from the window's Col: its
// cells, the SIF list where the form has it, the rest of its cells. Numbers,
// dates and the SIF list print whole, the page taking the columns they need
// (FolhaLayout::alargaComTodosOsBlocos); a name longer than its box stops at
// the paper's edge.
void acrescentaQuadro(std::vector<FolhaLayout::BlocoRodape>& blocos, const Quadro& q, const QString& quando, int col) {
    const size_t apos = q.sif.empty() ? q.celulas.size() : std::min(q.lista.apos, q.celulas.size());
    blocos.push_back({q.fonte, q.celulas.first(apos), quando, col, {}, 0, true});
    if (!q.sif.empty()) blocos.push_back({{}, q.sif, quando, col, nomeListaSif(q.lista.antes), 5, true});
    blocos.push_back({q.fonte, q.celulas.subspan(apos), quando, col, {}, 0, true});
}

// Wendora's and Ombrel's full blocks, by the billing method; under
// "METODO_C" they print the sheet's own totals, which the window takes first.
RodapeQuadroGuia rodapeCompleto(const Quadro& comMetodoC, const Quadro& semMetodoC, const QString& quando, int col) {
    const QString e = quando.isEmpty() ? QString() : quando + u'+';
    RodapeQuadroGuia r;
    acrescentaQuadro(r.blocos, comMetodoC, e + kMetodoC, col);
    acrescentaQuadro(r.blocos, semMetodoC, e + u'!' + kMetodoC, col);
    r.antes = [quando](TF_CertificadoInspecao& f, const Condicoes& condicoes) {
        if (!CondicaoVale(condicoes, quando) || !metodoC()) return;
        f.Total_Quantidade = f.Total_Formulario_Qtde;
        f.Total_Peso = f.Total_Formulario_Peso;
    };
    return r;
}

// The values the blocks name (listed above) for the report's current row;
// with `transferencia` CheckBox2 switches the five transfer values, with
// `marca` the brand alone.
FonteDados valoresQuadro(TF_CertificadoInspecao& f, bool comTransferencia, bool marca) {
    return [&f, comTransferencia, marca](const QString& c) -> QVariant {
        const auto campo = [&f](const char* nome) {
            return f.Q_Relatorio.fieldByName(QString::fromLatin1(nome)).asString();
        };
        const auto sobrepoe = [](const QLineEdit* e, const QString& valor) {
            return e->text().isEmpty() ? valor : e->text();
        };
        const bool transferencia = comTransferencia && f.CheckBox2->isChecked();
        const QDate hoje = QDate::currentDate();
        const QString diversos = QStringLiteral("DIVERSOS");
        const auto origem = [&](const QString& antes) {
            if (transferencia) return f.edtEstabelecimentoOrigem->text();
            if (!campo("ESTABELECIMENTO_ORIGEM").isEmpty()) return campo("ESTABELECIMENTO_ORIGEM");
            return antes + QStringLiteral(" - S.I.F ") + campo("SIF");
        };
        if (c == u"NOTAS") return sobrepoe(f.edit_notas, campo("NOTAS"));
        if (c == u"SERIE") return f.edSerie->text();
        if (c == u"PESO") return ValorAlinhado(f.Total_Peso, "#,##0.000", 15);
        if (c == u"QUANTIDADE") return ValorAlinhado(f.Total_Quantidade, "#,##0.00", 9);
        if (c == u"GRAUS") return f.edGrau1->text() + u' ' + f.edGrau2->text();
        if (c == u"PONTO_EMBARQUE") return transferencia ? f.edtPontoEmbarque->text() : campo("PONTO_EMBARQUE");
        if (c == u"REMETENTE") return transferencia ? f.edtRemetente->text() : campo("REMETENTE");
        if (c == u"MARCA")
            return transferencia || (marca && f.CheckBox2->isChecked()) ? f.edtMarca->text() : campo("MARCA");
        if (c == u"EMBARCADOR") return transferencia ? f.edtEmbarcador->text() : campo("EMBARCADOR");
        if (c == u"CONSIGNATARIO")
            return !f.edit_consignatario->text().isEmpty() ? f.edit_consignatario->text()
                   : f.ImprimeDiversos                     ? diversos
                                                           : f.Consignatario_Ini;
        if (c == u"DESTINO")
            return !f.edit_destino->text().isEmpty() ? f.edit_destino->text()
                   : f.ImprimeDiversos               ? diversos
                                                     : campo("DESTINO");
        if (c == u"ORIGEM") return origem(campo("MARCA"));
        if (c == u"ORIGEM_PLANTA") return origem(QString::fromLatin1(kPlantaOmbrel));
        if (c == u"ORIGEM_SIF") return origem(QString());
        if (c == u"ORIGEM_TRANSFERENCIA") return f.edtEstabelecimentoOrigem->text();
        if (c == u"LACRE_SIF") return campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + campo("SIF");
        if (c == u"HORA_DIGITADA")
            return f.temHoraLacre() ? f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")) : QString();
        if (c == u"VIAS") return Picture(QStringLiteral("00"), f.edVias->value());
        if (c == u"OBSERVACAO_1") return PecaObservacao82(campo("OBSERVACAO_CERTIFICADO"), 0);
        if (c == u"OBSERVACAO_2") return PecaObservacao82(campo("OBSERVACAO_CERTIFICADO"), 1);
        if (c == u"CIDADE") return AlinhaDireita(campo("CIDADE"), 24);
        if (c == u"DIA") return hoje.toString(QStringLiteral("dd"));
        if (c == u"MES") return MesExtenso(hoje.month());
        if (c == u"ANO") return hoje.toString(QStringLiteral("yyyy"));
        if (c == u"ANO_CURTO") return hoje.toString(QStringLiteral("yy"));
        return campo(c.toLatin1().constData());
    };
}

// The SIF list's rows, each with its text; Q_SIF is read again for every block.
LinhasLayout sifs(TF_CertificadoInspecao& f, const QString& antes) {
    LinhasLayout r;
    f.Q_SIF.close();
    f.Q_SIF.open();
    for (f.Q_SIF.first(); !f.Q_SIF.eof(); f.Q_SIF.next())
        r.push_back({{kTextoSif, antes + f.Q_SIF.fieldByName("SIF").asString()}});
    return r;
}

} // namespace

void DadosQuadrosGuia(TF_CertificadoInspecao& f, DadosLayout& dados) {
    dados.campos.insert(kFonteQuadro, valoresQuadro(f, true, false));
    dados.campos.insert(kFonteQuadroSemTransferencia, valoresQuadro(f, false, false));
    dados.campos.insert(kFonteQuadroMarca, valoresQuadro(f, false, true));
    for (const char* antes : {",", " "})
        dados.linhas.insert(nomeListaSif(antes), [&f, antes] { return sifs(f, QString::fromUtf8(antes)); });
    dados.condicoes.insert(kMetodoC, [] { return metodoC(); });
    dados.condicoes.insert(QStringLiteral("transferencia"), [&f] { return f.CheckBox2->isChecked(); });
}

RodapeQuadroGuia RodapeQuadroGuiaTransitoWendora(int col, const QString& quando) {
    return rodapeCompleto(kQuadroWendoraMetodoC, kQuadroWendora, quando, col);
}

RodapeQuadroGuia RodapeQuadroGuiaTransitoOmbrel(int col, const QString& quando) {
    return rodapeCompleto(kQuadroOmbrelMetodoC, kQuadroOmbrel, quando, col);
}

RodapeQuadroGuia RodapeQuadroResumidoGuiaTransito(int col, const QString& quando) {
    RodapeQuadroGuia r;
    acrescentaQuadro(r.blocos, kQuadroResumido, quando, col);
    return r;
}

RodapeQuadroGuia RodapeQuadroGuiaTransitoPelorra(int col, const QString& quando) {
    RodapeQuadroGuia r;
    acrescentaQuadro(r.blocos, kQuadroPelorra, quando, col);
    return r;
}

void ImprimeRodapeQuadroGuia(TF_CertificadoInspecao& f, const RodapeQuadroGuia& q) {
    DadosLayout dados;
    DadosQuadrosGuia(f, dados);
    if (q.antes) q.antes(f, dados.condicoes);
    ImprimeBlocosRodape(
        f.RDprint1, q.blocos, [&dados](const QString& fonte) { return dados.campos.value(fonte); },
        [&dados](const QString& lista) { return dados.linhas.value(lista)(); }, dados.condicoes, true);
}

} // namespace zelta::layouts
