/*
 * Prints the Ombrel certificate through the short family's printing class, with a foot box whose
 * layout depends on the configured billing method. A constant table gives the box cells a place
 * under each method; it is turned once into position maps, handed over as conditional foot blocks.
 * At a page end the callback passes the totals to the window and takes the method, the
 * company-data flag and the report row into one shared state, which conditions and values then
 * read. That state and the window adapter live in the printing function and must outlast the run.
 */
#include "layouts/certificates/U_CertificadoOmbrel.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoContrato.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "layouts/certificates/U_CurtoJanela.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

// Anything but an exact METODO_C, an empty value included, means the other method. The printing
// function asks once for the geometry, and leQuadro asks again at each page end.
bool metodoC() { return LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C"); }

// The number links map and value: Peso is 1, travels as "V1" and is turned back in valorQuadro.
// The order is free, since both sides use this enum, but a new value needs a cell in kQuadro and a
// case in the switch.
enum class Valor {
    Totais, Peso, Quantidade, Notas, Serie, Graus, ObsGeral, PontoEmbarque, Remetente, CidadeDados, EmpresaDados,
    Marca, Consignatario, Origem, Embarcador, SifDados, EmpresaSif, RotuloSif, ListaSif, Meio, Destino, Obs1, Obs2,
    HoraLacre, Lacre, Vias, LocalEmissao, Dia, Mes, Ano,
};

// A cell of the box: its place under "METODO_C" and under the other method
// (row 0: not printed under that method).
struct Celula {
    int linhaC, colunaC, linha, coluna;
    Valor valor;
    print::Fontes fonte = print::comp17;
};

constexpr auto N = print::normal;
// Order counts here: the cells above ListaSif go to the block before the SIF list, those below to
// the block after it. ListaSif needs a row under both methods, or posicoesQuadro would never
// switch to the second block.
constexpr Celula kQuadro[] = {
    {22, 80, 0, 0, Valor::Totais},
    {22, 88, 23, 77, Valor::Peso},
    {22, 107, 23, 97, Valor::Quantidade},
    {23, 25, 23, 30, Valor::Notas},
    {23, 75, 23, 60, Valor::Serie},
    {23, 129, 23, 113, Valor::Graus},
    {24, 5, 25, 15, Valor::ObsGeral, print::expandido},
    {25, 28, 0, 0, Valor::PontoEmbarque},
    {25, 92, 0, 0, Valor::Remetente},
    {26, 37, 26, 37, Valor::CidadeDados},
    {0, 0, 26, 103, Valor::EmpresaDados},
    {26, 27, 27, 33, Valor::Marca},
    {26, 96, 27, 103, Valor::Consignatario},
    {27, 36, 0, 0, Valor::Origem},
    {27, 93, 0, 0, Valor::Embarcador},
    {28, 47, 28, 47, Valor::SifDados},
    {0, 0, 28, 103, Valor::EmpresaSif},
    {27, 52, 0, 0, Valor::RotuloSif},
    {27, 58, 28, 52, Valor::ListaSif},
    {28, 27, 29, 35, Valor::Meio},
    {28, 88, 29, 96, Valor::Destino},
    {29, 74, 0, 0, Valor::Obs1},
    {30, 74, 0, 0, Valor::Obs2},
    {29, 39, 30, 47, Valor::HoraLacre},
    {30, 20, 30, 100, Valor::Lacre},
    {31, 93, 31, 87, Valor::Vias},
    {33, 71, 34, 55, Valor::LocalEmissao, N},
    {33, 109, 34, 94, Valor::Dia, N},
    {33, 121, 34, 106, Valor::Mes, N},
    {33, 150, 34, 135, Valor::Ano, N},
};

// The window as the short family sees it, on its first printer.
class JanelaOmbrel : public DialogoCertificado {
public:
    // Keeps a reference to the window, so it must not outlive it; the method is fixed here for the
    // whole run.
    JanelaOmbrel(TF_CertificadoInspecao& f, bool metodoC) : f_(f), metodoC_(metodoC) {}
    db::DataSet& relatorio() override { return f_.Q_Relatorio; }
    print::RDprint& impressora() override { return f_.RDprint1; }
    QString memo() const override { return f_.Memo1->toPlainText(); }
    // An empty Qt document still counts one block, so an empty memo is answered apart, as 0 lines.
    int linhasMemo() const override { return f_.Memo1->toPlainText().isEmpty() ? 0 : f_.Memo1->document()->blockCount(); }
    void VerificaDiversos(const QString& consignatario, const QString& destino) override {
        DialogoCertificado::VerificaDiversos(consignatario, destino);
        f_.Total_Formulario_Qtde = Total_Quantidade;
        f_.Total_Formulario_Peso = Total_Peso;
        f_.VerificaDiversosCertificado(consignatario, destino, metodoC_);
    }

private:
    TF_CertificadoInspecao& f_;
    bool metodoC_;
};

const QString kMetodoC = QStringLiteral("metodoC");
const QString kSifs = QStringLiteral("sifs");

// The box's positions under one method, before the window's column base: a
// cell's content names its value ("V" and the value's number). The SIF list
// is a list block of its own between the cells before it and those after
// it, one position a SIF, five columns apart. Under "METODO_C" with the
// company's data the date moves to row 34, 25 columns left.
struct QuadroMetodo {
    std::vector<Posicao> antes, sif, depois;
};
QuadroMetodo posicoesQuadro(bool c) {
    QuadroMetodo q;
    // The lambda below captures this pointer by reference, so redirecting it at ListaSif sends the
    // later cells to depois.
    std::vector<Posicao>* mapa = &q.antes;
    const auto posicao = [&](int linha, int coluna, const QString& conteudo, print::Fontes fonte, const char* quando) {
        mapa->push_back({linha, coluna, conteudo, {}, fonte, QString::fromLatin1(quando)});
    };
    for (const Celula& cel : kQuadro) {
        const int lin = c ? cel.linhaC : cel.linha;
        const int coluna = c ? cel.colunaC : cel.coluna;
        if (lin == 0) continue;
        const QString valor = QStringLiteral("V%1").arg(int(cel.valor));
        switch (cel.valor) {
        // With company data the city prints in row 26; without it the same city stands in the date
        // line through LocalEmissao, so the two conditions must stay opposite.
        case Valor::CidadeDados:
        case Valor::EmpresaDados:
        case Valor::EmpresaSif:
        case Valor::SifDados: posicao(lin, coluna, valor, cel.fonte, "dados"); break;
        case Valor::LocalEmissao: posicao(lin, coluna, valor, cel.fonte, "!dados"); break;
        case Valor::HoraLacre: posicao(lin, coluna, valor, cel.fonte, "horaLacre"); break;
        case Valor::Meio:
            // Under the other method the company's data moves the transport four columns right.
            if (c) {
                posicao(lin, coluna, valor, cel.fonte, "");
            } else {
                posicao(lin, coluna, valor, cel.fonte, "!dados");
                posicao(lin, coluna + 4, valor, cel.fonte, "dados");
            }
            break;
        case Valor::Vias: posicao(lin, coluna, valor, cel.fonte, "vias"); break;
        case Valor::ListaSif:
            q.sif.push_back({lin, coluna, QStringLiteral("SIF"), {}, cel.fonte});
            mapa = &q.depois;
            break;
        case Valor::Dia:
        case Valor::Mes:
        case Valor::Ano:
            if (c) {
                posicao(lin, coluna, valor, cel.fonte, "!dados");
                // Day, month and year at columns 109, 121 and 150 of row 33 go to 84, 96 and 125
                // of row 34.
                posicao(34, coluna - 25, valor, cel.fonte, "dados");
            } else {
                posicao(lin, coluna, valor, cel.fonte, "");
            }
            break;
        default: posicao(lin, coluna, valor, cel.fonte, ""); break;
        }
    }
    return q;
}

// The box as foot blocks: each method's map where the method is in force,
// every column moved by the window's column base.
std::vector<FolhaLayout::BlocoRodape> blocosQuadro(int col) {
    // The maps depend on kQuadro alone, so they are built once; the column base, which may differ
    // between calls, goes in with each block.
    static const QuadroMetodo metodos[] = {posicoesQuadro(true), posicoesQuadro(false)};
    std::vector<FolhaLayout::BlocoRodape> blocos;
    for (const QuadroMetodo& q : metodos) {
        // The address test picks out the first array element, so the METODO_C map has to stay
        // first in metodos.
        const QString quando = &q == metodos ? kMetodoC : u'!' + kMetodoC;
        blocos.push_back({kFonteQuadroCurto, q.antes, quando, col});
        blocos.push_back({{}, q.sif, quando, col, kSifs, 5});
        blocos.push_back({kFonteQuadroCurto, q.depois, quando, col});
    }
    return blocos;
}

// What the box reads at one page end, taken once there: the method in force,
// the company-data flag and the report row.
struct EstadoQuadro {
    bool c = false;
    bool dados = false;
    QVariantHash linha;
};

// The box's reading of the page end; under "METODO_C" the form's totals
// become the ones the box prints.
void leQuadro(TF_CertificadoInspecao& f, EstadoQuadro& e, const QVariantHash& linha) {
    e.c = metodoC();
    if (e.c) {
        f.Total_Quantidade = f.Total_Formulario_Qtde;
        f.Total_Peso = f.Total_Formulario_Peso;
    }
    // A closed or empty query counts as no company data; the field is read only once a row is
    // known to exist.
    e.dados = f.Q_Verifica_Imprime_Dados.active() && !f.Q_Verifica_Imprime_Dados.isEmpty() &&
              f.Q_Verifica_Imprime_Dados.fieldByName("IMPRIME_DADOS_CERTIFICADO").asInteger() == 1;
    e.linha = linha;
}

// The SIF numbers of the orders' lots, Q_SIF reopened, each after a blank.
LinhasLayout sifs(TF_CertificadoInspecao& f) {
    LinhasLayout r;
    // Reopening runs the query anew at each call. Rows keep the query's order, duplicates stay,
    // and a query without rows gives an empty list.
    f.Q_SIF.close();
    f.Q_SIF.open();
    for (f.Q_SIF.first(); !f.Q_SIF.eof(); f.Q_SIF.next())
        r.push_back({{QStringLiteral("SIF"), u' ' + f.Q_SIF.fieldByName("SIF").asString()}});
    return r;
}

// These are lambdas and not values because they are built before the first page ends, while the
// state still holds its defaults. Their names must match those posicoesQuadro writes. Vias at 0
// leaves its cell out.
Condicoes condicoesQuadro(TF_CertificadoInspecao& f, const EstadoQuadro& e) {
    return {{kMetodoC, [&e] { return e.c; }},
            {QStringLiteral("dados"), [&e] { return e.dados; }},
            {QStringLiteral("horaLacre"), [&f] { return f.temHoraLacre(); }},
            {QStringLiteral("vias"), [&f] { return f.edVias->value() > 0; }}};
}

QVariant valorQuadro(TF_CertificadoInspecao& f, const EstadoQuadro& e, const QString& nome) {
    const bool c = e.c;
    const auto campo = [&e](const char* nome) { return e.linha.value(QString::fromLatin1(nome)).toString(); };
    const auto empresa = [&f](const char* nome) {
        return f.Q_Empresa.active() ? f.Q_Empresa.fieldByName(QString::fromLatin1(nome)).asString() : QString();
    };
    // A transfer takes shipping point, sender, brand, origin and shipper from the typed fields
    // even when these are empty, with no fall back on the report.
    const bool transferencia = f.CheckBox2->isChecked();
    // The typed date wins when valid, else the row's DATA_EMISSAO; with neither valid, day and
    // year come out empty.
    const QDate data = f.dataEmissao().isValid() ? f.dataEmissao() : e.linha.value(QStringLiteral("DATA_EMISSAO")).toDate();
    const QString diversos = QStringLiteral("DIVERSOS");
    switch (Valor(nome.mid(1).toInt())) {
    case Valor::Totais: return QStringLiteral("Totais");
    case Valor::Peso: return ValorAlinhado(f.Total_Peso, "#,##0.000", 15);
    case Valor::Quantidade: return ValorAlinhado(f.Total_Quantidade, "#,##0.00", c ? 12 : 10);
    case Valor::Notas: return f.edit_notas->text().isEmpty() ? campo("NOTAS") : f.edit_notas->text();
    case Valor::Serie: return f.edSerie->text();
    case Valor::Graus: return f.edGrau1->text() + u' ' + f.edGrau2->text();
    case Valor::ObsGeral: return f.edObsGeral->text();
    case Valor::PontoEmbarque: return transferencia ? f.edtPontoEmbarque->text() : campo("PONTO_EMBARQUE");
    case Valor::Remetente:
        return transferencia                         ? f.edtRemetente->text()
               : !f.edit_remetente->text().isEmpty() ? f.edit_remetente->text()
                                                     : campo("REMETENTE");
    case Valor::CidadeDados:
    case Valor::LocalEmissao: return empresa("CIDADE");
    case Valor::EmpresaDados:
    case Valor::EmpresaSif: return empresa("NOME_EMPRESA");
    case Valor::Marca: return transferencia ? f.edtMarca->text() : c ? QStringLiteral("OMBREL") : campo("MARCA");
    // The typed consignee wins, then DIVERSOS, then the window's Consignatario_Ini, not a field of
    // the row. The destination below takes the same steps but ends in the row.
    case Valor::Consignatario:
        return !f.edit_consignatario->text().isEmpty() ? f.edit_consignatario->text()
               : f.ImprimeDiversos                    ? diversos
                                                      : f.Consignatario_Ini;
    case Valor::Origem: return transferencia ? f.edtEstabelecimentoOrigem->text() : campo("ESTABELECIMENTO_ORIGEM");
    case Valor::Embarcador: return transferencia ? f.edtEmbarcador->text() : campo("EMBARCADOR");
    case Valor::SifDados: return QStringLiteral("S.I.F. ") + campo("SIF");
    case Valor::RotuloSif: return QStringLiteral("S.I.F.");
    // The SIF texts come from sifs through the list block, not from here.
    case Valor::ListaSif: return {};
    // The prefix appears in the same case in which posicoesQuadro moves this cell four columns
    // right; change the two together.
    case Valor::Meio:
        return !c && e.dados ? QStringLiteral("Rodoviário - ") + campo("MEIO_TRANSPORTE") : campo("MEIO_TRANSPORTE");
    case Valor::Destino:
        return !f.edit_destino->text().isEmpty() ? f.edit_destino->text()
               : f.ImprimeDiversos              ? diversos
                                                : campo("DESTINO");
    case Valor::Obs1:
    case Valor::Obs2:
        return PecaObservacao82(campo("OBSERVACAO_CERTIFICADO"), Valor(nome.mid(1).toInt()) == Valor::Obs1 ? 0 : 1);
    case Valor::HoraLacre: return f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
    case Valor::Lacre: return campo("NUMERO_LACRE");
    case Valor::Vias: return Picture(QStringLiteral("00"), f.edVias->value());
    case Valor::Dia: return data.toString(QStringLiteral("dd"));
    case Valor::Mes: return MesExtenso(data.month());
    case Valor::Ano: return data.toString(QStringLiteral("yyyy"));
    }
    return {};
}

} // namespace

void ImprimeCertificadoSanitarioOmbrel(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    const bool c = metodoC();
    // The 10 is also what separates the item columns 98 and 117 below from 88 and 107, where
    // kQuadro puts weight and quantity under METODO_C.
    const int S = c ? -10 : 0;
    JanelaOmbrel janela(f, c);
    MembroCertificadoCurto m;
    m.T = 12;
    m.N = 10;
    m.off = S;
    m.item.descricao = 20;
    m.item.peso = 98;
    m.item.quantidade = 117;
    m.item.natureza = 137;
    m.item.larguraPeso = 15;
    m.item.larguraQuantidade = 12;
    m.colContinua = 140;
    m.colNotas = 15;
    m.W = 126;
    m.K = 89;
    m.colAsteriscos = 15;
    // Starts count from 1 and step by 126: pieces of that length begin at 1, 127 and 253, with no
    // gap or overlap. Another length moves both starts.
    m.inicio2 = 127;
    m.inicio3 = 253;
    // Every character within the three pieces prints: a one-character memo too.
    m.primeiraNotaDesde = 1;
    m.textoFinal = QStringLiteral("FINALIZADO   ");
    m.finalDesde = 10;
    EstadoQuadro e;
    m.fimPaginaLinha = [&f, &e](DialogoCertificado& d, const QVariantHash& atual, const QVariantHash&) {
        // The copy must come before leQuadro, which under METODO_C takes the printed totals from
        // these two fields: a weight of 250 goes from d to Total_Formulario_Peso, then to
        // Total_Peso, then to the box. In the other order the box would show older totals. Under
        // the other method leQuadro leaves Total_Peso as the window holds it.
        f.Total_Formulario_Qtde = d.Total_Quantidade;
        f.Total_Formulario_Peso = d.Total_Peso;
        leQuadro(f, e, atual);
    };
    m.quadro = blocosQuadro(f.Col);
    m.valorQuadro = [&f, &e](const QVariantHash&, const QVariantHash&, const QString& nome) {
        return valorQuadro(f, e, nome);
    };
    m.listasQuadro.insert(kSifs, [&f] { return sifs(f); });
    m.condicoesQuadro = condicoesQuadro(f, e);
    // The report starts from its first row and is left on its last one after the run.
    f.Q_Relatorio.first();
    ImprimeComLotes(f, QStringLiteral("/*PRG# 6111*/"), [&] {
        ImpressaoCertificadoCurta impressao(janela, m);
        impressao.itens();
        impressao.notasEstiloA();
        impressao.fim();
    });
    f.Q_Relatorio.last();
}

} // namespace zelta::layouts
