#include "receivables/U_RRelatorioNotaPromissoria.h"

#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/print/Extenso.h"

#include <QDate>
#include <QFontMetricsF>

namespace zelta {

namespace {

// The note was drawn in screen pixels: three quarters of a point each.
constexpr double kPx = 0.75;

QRectF px(double left, double top, double width, double height) {
    return QRectF(left * kPx, top * kPx, width * kPx, height * kPx);
}

const QString kMascara = QStringLiteral(",0.00");

// The columns every note reads, whatever row source gives them.
const char* const kColunasNota =
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA, E.MUNICIPIO || '/' || E.UF CIDADE_UF,"
    "       NVL(C.RAZAO_SOCIAL, C.NOME) RAZAO_SOCIAL_CLIENTE, NVL(C.CGC, C.CNPJ) CGC_CLIENTE,"
    "       'RG: ' || C.INSCRICAO_ESTADUAL RG_CLIENTE,"
    "       C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || C.UF ENDERECO_CLIENTE";

} // namespace

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria()
    : Q_Relatorio(DataBaseName(), QStringLiteral("Q_Relatorio")),
      Q_Titulos(DataBaseName(), QStringLiteral("Q_Titulos")) {
    title = QStringLiteral("Nota Promissória");
    // Neither the base's title nor its footer: the note is the page.
    pageHeader.visible = false;
    pageHeader.height = 0;
    pageFooter.visible = false;
    pageFooter.height = 0;
    LogoHabilitado = false;
    printIfEmpty = false;
    MontaNota();
}

TF_RRelatorioNotaPromissoria::~TF_RRelatorioNotaPromissoria() = default;

QString TF_RRelatorioNotaPromissoria::NomeMes(int mes) {
    static const char* const nomes[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString TF_RRelatorioNotaPromissoria::DataPorExtenso(const QDate& d) {
    if (!d.isValid()) return QString();
    return print::NumeroPorExtenso(d.day()) + QStringLiteral(" dia(s) do mês de ") + NomeMes(d.month()) +
           QStringLiteral(" do ano de ") + print::NumeroPorExtenso(d.year());
}

QStringList TF_RRelatorioNotaPromissoria::DuasLinhas(const QString& texto, const QFont& fonte, double largura1,
                                                     double largura2) {
    // The words wrap within each line's own width (a narrower second line
    // would otherwise cut words off); each line then takes " *" as long as one
    // more fits, so nothing can be written after them.
    const QFontMetricsF m(fonte);
    const double larguras[] = {largura1, largura2};
    QStringList linhas{QString(), QString()};
    int atual = 0;
    for (const QString& palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        const QString tentativa = linhas[atual].isEmpty() ? palavra : linhas[atual] + u' ' + palavra;
        if (m.horizontalAdvance(tentativa) <= larguras[atual] || linhas[atual].isEmpty()) {
            linhas[atual] = tentativa;
            continue;
        }
        if (atual == 1) break; // a third line is not printed
        atual = 1;
        linhas[1] = palavra;
    }
    for (int i = 0; i < 2; ++i) {
        if (linhas[i].isEmpty()) linhas[i] = QStringLiteral("*");
        while (m.horizontalAdvance(linhas[i] + QStringLiteral(" *")) <= larguras[i]) linhas[i] += QStringLiteral(" *");
    }
    return linhas;
}

void TF_RRelatorioNotaPromissoria::AbreNotas() {
    pendente_ = false;
    Q_Relatorio.close();
    Q_Relatorio.sql().setText(
        QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR,"
                       "       T.DATA_EMISSAO,") +
        QString::fromLatin1(kColunasNota) +
        QStringLiteral("  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.CLIENTE C, ZELTA_FIS.EMPRESA E"
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)"
                       "   AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                       "   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
                       " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    Q_Relatorio.open();
    // The settled titles the note replaces: the origin titles of its conversion.
    Q_Titulos.sql().setText(
        QStringLiteral("SELECT T.NUMERO_TITULO, T.VALOR,"
                       "       (SELECT SUM(R.VALOR_LIQUIDO) FROM ZELTA_FIN.RECEBIMENTO_FATURA R"
                       "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                       "           AND R.CODIGO_TIPO_BAIXA = CV.CODIGO_TIPO_BAIXA) VALOR_LIQUIDO"
                       "  FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER D, ZELTA_FIN.ITEM_CONVERSAO_RECEBER O,"
                       "       ZELTA_FIN.CONVERSAO_TITULO_RECEBER CV, ZELTA_FIN.TITULO_RECEBER T"
                       " WHERE D.SEQUENCIAL_TITULO_DESTINO = :sequencial_titulo_receber"
                       "   AND O.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO"
                       "   AND CV.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO"
                       "   AND T.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_ORIGEM"
                       " ORDER BY T.NUMERO_TITULO"));
    dados_ = std::make_unique<print::DataSetPipeline>(Q_Relatorio);
    data = dados_.get();
}

void TF_RRelatorioNotaPromissoria::AbreNotaPendente(const db::DataSet& t) {
    pendente_ = true;
    Q_Relatorio.close();
    Q_Relatorio.sql().setText(
        QStringLiteral("SELECT :SEQUENCIAL_TITULO_RECEBER SEQUENCIAL_TITULO_RECEBER, :DATA_VENCIMENTO DATA_VENCIMENTO,"
                       "       :NUMERO_TITULO NUMERO_TITULO, :VALOR VALOR, :DATA_EMISSAO DATA_EMISSAO,") +
        QString::fromLatin1(kColunasNota) +
        QStringLiteral("  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIS.EMPRESA E"
                       " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    for (const char* c : {"SEQUENCIAL_TITULO_RECEBER", "DATA_VENCIMENTO", "NUMERO_TITULO", "VALOR", "DATA_EMISSAO",
                          "CODIGO_CLIENTE", "CODIGO_EMPRESA"})
        Q_Relatorio.paramByName(QString::fromLatin1(c)).setValue(t.fieldByName(QString::fromLatin1(c)).value());
    Q_Relatorio.open();
    // The titles the conversion is settling: the work rows of the settlement,
    // with the gross value the conversion takes of each.
    Q_Titulos.sql().setText(
        QStringLiteral("SELECT T.NUMERO_TITULO, T.VALOR, W.VALOR_BRUTO VALOR_LIQUIDO"
                       "  FROM ZELTA_FIN.WORK_RECEBIMENTO W, ZELTA_FIN.TITULO_RECEBER T"
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
                       "   AND W.SEQUENCIAL_TITULO_RECEBER > 0"
                       " ORDER BY T.NUMERO_TITULO"));
    dados_ = std::make_unique<print::DataSetPipeline>(Q_Relatorio);
    data = dados_.get();
}

void TF_RRelatorioNotaPromissoria::DetailBand1BeforePrint(const print::ReportContext& c) {
    const QDate vencimento = c.value(QStringLiteral("DATA_VENCIMENTO")).toDate();
    const QFont fonte = detail.item(QStringLiteral("QRLabelData1"))->font;
    linhasData_ = DuasLinhas(DataPorExtenso(vencimento), fonte, 649 * kPx, 380 * kPx);
    print::TExtenso extenso;
    extenso.setValue(core::Decimal::fromVariant(c.value(QStringLiteral("VALOR"))));
    linhasValor_ = DuasLinhas(extenso.Text(), fonte, 513 * kPx, 691 * kPx);
}

void TF_RRelatorioNotaPromissoria::MontaNota() {
    detail.height = 299 * kPx;
    detail.beforePrint = [this](print::Band&, const print::ReportContext& c) { DetailBand1BeforePrint(c); };
    print::Band& b = detail;
    b.addBox(QStringLiteral("QRShape1"), px(0, 0, 718, 299));
    auto rotulo = [&b](const char* nome, double esquerda, double topo, double largura, const char* texto) {
        return &b.addLabel(QString::fromLatin1(nome), px(esquerda, topo, largura, 17), QString::fromUtf8(texto));
    };
    auto expressao = [&b](const char* nome, double esquerda, double topo, double largura,
                          std::function<QString(const print::ReportContext&)> f) {
        return &b.addExpression(QString::fromLatin1(nome), px(esquerda, topo, largura, 17), std::move(f));
    };
    auto campo = [&b](const char* nome, double esquerda, double topo, double largura, const char* coluna) {
        return &b.addField(QString::fromLatin1(nome), px(esquerda, topo, largura, 17), QString::fromLatin1(coluna));
    };
    auto pontilhado = [&b](const char* nome, double esquerda, double topo, double largura) {
        b.addLine(QString::fromLatin1(nome), QPointF(esquerda * kPx, (topo + 16) * kPx),
                  QPointF((esquerda + largura) * kPx, (topo + 16) * kPx), 0.3);
    };
    auto vencimento = [](const print::ReportContext& c) { return c.value(QStringLiteral("DATA_VENCIMENTO")).toDate(); };
    rotulo("QRLabel2", 404, 12, 70, "Vencimento");
    expressao("QRDBText1", 477, 12, 22,
              [vencimento](const print::ReportContext& c) { return vencimento(c).toString(QStringLiteral("dd")); });
    rotulo("QRLabel3", 502, 12, 18, "de");
    expressao("QRDBText2", 523, 12, 125,
              [vencimento](const print::ReportContext& c) { return NomeMes(vencimento(c).month()); });
    rotulo("QRLabel7", 650, 12, 16, "de");
    expressao("QRDBText3", 668, 12, 45,
              [vencimento](const print::ReportContext& c) { return vencimento(c).toString(QStringLiteral("yyyy")); });
    rotulo("QRLabel8", 14, 45, 20, "Nº");
    campo("QRDBText4", 35, 45, 200, "NUMERO_TITULO");
    print::ReportItem* valor = expressao("QRDBText5", 568, 45, 135, [](const print::ReportContext& c) {
        return core::formatFloat(kMascara, core::Decimal::fromVariant(c.value(QStringLiteral("VALOR"))));
    });
    valor->alignment = Qt::AlignRight | Qt::AlignTop;
    rotulo("QRLabel9", 14, 75, 40, "Ao (s)");
    expressao("QRLabelData1", 54, 75, 649, [this](const print::ReportContext&) { return linhasData_.value(0); });
    pontilhado("QRShape2", 54, 75, 649);
    expressao("QRLabelData2", 14, 96, 380, [this](const print::ReportContext&) { return linhasData_.value(1); });
    pontilhado("QRShape3", 14, 96, 380);
    rotulo("QRLabel10", 400, 96, 310, "pagarei por esta única via de NOTA PROMISSÓRIA");
    rotulo("QRLabel11", 14, 117, 20, "ao");
    campo("QRDBText6", 34, 117, 375, "RAZAO_SOCIAL_EMPRESA");
    rotulo("QRLabel12", 414, 117, 70, "CPF/CNPJ");
    campo("QRDBText7", 488, 117, 220, "CGC_EMPRESA");
    rotulo("QRLabel13", 14, 144, 176, "ou à sua ordem, a quantia de");
    expressao("QRLabelValor1", 192, 144, 513, [this](const print::ReportContext&) { return linhasValor_.value(0); });
    pontilhado("QRShape4", 192, 144, 513);
    expressao("QRLabelValor2", 14, 165, 691, [this](const print::ReportContext&) { return linhasValor_.value(1); });
    pontilhado("QRShape5", 14, 165, 691);
    rotulo("QRLabel14", 14, 189, 260, "em moeda corrente deste país, pagável em ");
    campo("QRDBText8", 275, 189, 300, "CIDADE_UF");
    expressao("QRDBText9", 435, 223, 275, [](const print::ReportContext& c) {
        return c.text(QStringLiteral("CIDADE_UF")) + QStringLiteral(", ") +
               c.value(QStringLiteral("DATA_EMISSAO")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    });
    rotulo("QRLabel15", 14, 225, 58, "Emitente:");
    campo("QRDBText10", 74, 225, 355, "RAZAO_SOCIAL_CLIENTE");
    rotulo("QRLabel16", 14, 244, 72, "CPF/CNPJ:");
    campo("QRDBText11", 88, 244, 155, "CGC_CLIENTE");
    campo("QRDBText12", 248, 244, 180, "RG_CLIENTE");
    b.addLine(QStringLiteral("QRShape6"), QPointF(436 * kPx, 263 * kPx), QPointF((436 + 265) * kPx, 263 * kPx));
    rotulo("QRLabel17", 14, 265, 62, "Endereço:");
    campo("QRDBText13", 77, 265, 630, "ENDERECO_CLIENTE");

    // Under each note, the titles it replaces.
    auto lista = std::make_unique<print::Report>();
    lista->printIfEmpty = true;
    lista->marginsMm = marginsMm;
    lista->titleBand.height = 18 * kPx;
    lista->titleBand.addLabel(QStringLiteral("QRLabel18"), px(288, 2, 140, 15), QStringLiteral("Número Título"));
    lista->titleBand.addLabel(QStringLiteral("QRLabel19"), px(440, 2, 130, 15), QStringLiteral("Valor Título"));
    lista->titleBand.addLabel(QStringLiteral("QRLabel20"), px(584, 2, 130, 15), QStringLiteral("Valor Liquidado"));
    lista->detail.height = 17 * kPx;
    print::ReportItem& referente =
        lista->detail.addLabel(QStringLiteral("QRLabel21"), px(20, 1, 265, 15),
                               QStringLiteral("Nota Promissória referente ao(s) Título(s) :"));
    // Beside the first title of each note only.
    referente.beforePrint = [](print::ReportItem& i, const print::ReportContext& c) { i.visible = c.row == 0; };
    lista->detail.addField(QStringLiteral("QRDBText14"), px(288, 1, 140, 15), QStringLiteral("NUMERO_TITULO"));
    for (const auto& [nome, coluna, esquerda] :
         {std::tuple{"QRDBText15", "VALOR", 440.0}, std::tuple{"QRDBText16", "VALOR_LIQUIDO", 584.0}}) {
        const QString c = QString::fromLatin1(coluna);
        lista->detail.addExpression(QString::fromLatin1(nome), px(esquerda, 1, 130, 15),
                                    [c](const print::ReportContext& x) {
                                        return core::formatFloat(kMascara, core::Decimal::fromVariant(x.value(c)));
                                    });
    }
    lista->summary.height = 8 * kPx;
    lista->summary.addLine(QStringLiteral("QRShape7"), QPointF(0, 3 * kPx), QPointF(718 * kPx, 3 * kPx));
    addSubReport(std::move(lista), [this](print::Report& filho, const print::ReportContext& nota) {
        Q_Titulos.close();
        if (db::Parameter* p = Q_Titulos.findParam(QStringLiteral("sequencial_titulo_receber")))
            p->setValue(nota.value(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
        Q_Titulos.open();
        titulos_ = std::make_unique<print::DataSetPipeline>(Q_Titulos);
        filho.data = titulos_.get();
    });
}

void ImprimeNotasPromissorias(const QList<qint64>& titulos) {
    LimpaClausulaIn(0);
    for (qint64 t : titulos) InsereClausulaIn(0, double(t));
    TF_RRelatorioNotaPromissoria r;
    r.AbreNotas();
    r.print();
}

} // namespace zelta
