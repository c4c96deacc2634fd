/*
 * Shows and prints what is left to sell of the products allotted for one day. FormShow takes the
 * company, the day and the region or team from the order browser, reads the company's order filter
 * and opens one of two queries. Both name their product and amount columns alike, so one grid and
 * one report layout serve either. The filter stays in vFiltro_digitacao_pedido, and
 * SpeedButton1Click uses it to find the same query again and its report. The constructor has to
 * set the SQL, the formats and the layouts before either of them runs.
 */
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"

#include "orders/U_DigitacaoPedido.h"

#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"

namespace zelta {

namespace {

// Both queries begin with this select list. It needs the aliases V, P and A, where A is the
// region's or the team's allotment table, and it ends in a comma because the query adds the last
// column itself. Null amounts count as zero: 100 initial, 20 reallocated and 90 sold give ESTOQUE
// 120, VENDIDOS 90 and DISPONIVEL 30; with 130 sold DISPONIVEL is -10.
#define ZELTA_SALDO_COLUNAS                                                                                      \
    "SELECT USER USUARIO, V.DATA, "                                                                              \
    "       SUBSTR(LPAD(P.CODIGO_PRODUTO, 6, '0') || '-' || P.DESCRICAO, 1, 210) DESCRICAO_PRODUTO, "            \
    "       NVL(A.QUANTIDADE_INICIAL, 0) + NVL(A.QUANTIDADE_REALOCADA, 0) ESTOQUE, NVL(A.VENDIDO, 0) VENDIDOS, " \
    "       NVL(A.QUANTIDADE_INICIAL, 0) + NVL(A.QUANTIDADE_REALOCADA, 0) - NVL(A.VENDIDO, 0) DISPONIVEL, "

// One region's allotments of the day.
const char* const kSqlRegiao = ZELTA_SALDO_COLUNAS
    "       LPAD(R.SEQUENCIAL_REGIAO_VENDA, 3, '0') || ' - ' || R.NOME REGIAO_VENDA\n"
    "  FROM ZELTA_VEN.DISPONIBILIDADE_VENDA V, ZELTA_VEN.DISPONIBILIDADE_PRODUTO DP, ZELTA_VEN.PRODUTO P,\n"
    "       ZELTA_VEN.DISPONIBILIDADE_REGIAO A, ZELTA_FIN.REGIAO_VENDA R\n"
    " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND TRUNC(V.DATA) = TRUNC(:DATA)\n"
    "   AND DP.ID_DISPONIBILIDADE_VENDA = V.ID_DISPONIBILIDADE_VENDA\n"
    "   AND P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO\n"
    "   AND A.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
    "   AND A.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA\n"
    "   AND R.SEQUENCIAL_REGIAO_VENDA = A.SEQUENCIAL_REGIAO_VENDA\n"
    "   AND A.QUANTIDADE_INICIAL > 0\n"
    " ORDER BY DESCRICAO_PRODUTO";

// One sales team's allotments of the day, the team by its code.
const char* const kSqlEquipe = ZELTA_SALDO_COLUNAS
    "       E.CODIGO_EQUIPE_VENDA || ' - ' || E.DESCRICAO EQUIPE_VENDA\n"
    "  FROM ZELTA_VEN.DISPONIBILIDADE_VENDA V, ZELTA_VEN.DISPONIBILIDADE_PRODUTO DP, ZELTA_VEN.PRODUTO P,\n"
    "       ZELTA_VEN.DISPONIBILIDADE_EQUIPE_VENDA A, ZELTA_VEN.EQUIPE_VENDA E\n"
    " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND TRUNC(V.DATA) = TRUNC(:DATA)\n"
    "   AND DP.ID_DISPONIBILIDADE_VENDA = V.ID_DISPONIBILIDADE_VENDA\n"
    "   AND P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO\n"
    "   AND A.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
    "   AND E.ID_EQUIPE_VENDA = A.ID_EQUIPE_VENDA\n"
    "   AND E.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA\n"
    "   AND A.QUANTIDADE_INICIAL > 0\n"
    " ORDER BY DESCRICAO_PRODUTO";

#undef ZELTA_SALDO_COLUNAS

// Shared by the box's first fill and by the row handler that repaints it, so the two greys cannot
// drift apart.
const QColor kFaixa(219, 219, 219);

// Attached to both queries as afterOpen, because the fields it formats belong to the opened
// result. The result of findField is tested, so a missing column is passed over and the others
// still get their format. Amounts carry three decimals, the places in which quantities are kept.
void formatos(db::DataSet& q) {
    for (const char* campo : {"ESTOQUE", "VENDIDOS", "DISPONIVEL"})
        if (db::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral("###,###,##0.000"));
    if (db::Field* f = q.findField(QStringLiteral("DATA"))) f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
}

} // namespace

// `navegador` is both the owner and the source of the filter values. FormShow uses it without a
// test, so it must not be null. The data sources take the addresses of the two queries, which the
// class declares before them and which are therefore built first.
TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(TF_DigitacaoPedido* navegador)
    : TF_Single_Form5(navegador),
      Q_ConsultaEstoqueR(DataBaseName(), QStringLiteral("Q_ConsultaEstoqueR")),
      Q_ConsultaEstoqueE(DataBaseName(), QStringLiteral("Q_ConsultaEstoqueE")),
      DS_ConsultaEstoqueR(QStringLiteral("DS_ConsultaEstoqueR"), &Q_ConsultaEstoqueR),
      DS_ConsultaEstoqueE(QStringLiteral("DS_ConsultaEstoqueE"), &Q_ConsultaEstoqueE),
      navegador_(navegador) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoConsultaSaldo"));
    setCaption(QStringLiteral("Consulta Saldo Estoque"));
    Q_ConsultaEstoqueR.sql().setText(QString::fromUtf8(kSqlRegiao));
    Q_ConsultaEstoqueE.sql().setText(QString::fromUtf8(kSqlEquipe));
    // Set before the first open, or that open would leave its fields unformatted.
    Q_ConsultaEstoqueR.afterOpen = formatos;
    Q_ConsultaEstoqueE.afterOpen = formatos;
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    ClientLayout()->addWidget(DBGrid1, 1);
    SpeedButton1 = AdicionaBotao(QStringLiteral("SpeedButton1"), QStringLiteral("&Imprime"), QStringLiteral("Imprime"));
    ui::bindClick(SpeedButton1, this, [this](QObject*) { SpeedButton1Click(); });
    // The two reports differ in the caption and in the column that names the region or the team;
    // the field given here must match the last column of the query of that mode.
    montaRelatorio(RB_RelatorioR, "Região de Venda:", "REGIAO_VENDA");
    montaRelatorio(RB_RelatorioE, "Equipe de Venda:", "EQUIPE_VENDA");
    resize(720, 480);
    // Comes last, when the grid, the button and both reports exist.
    fireCreate();
}

// Reads the browser and queries again on every show, so a day, region or team changed there
// meanwhile is picked up.
void TF_DigitacaoPedidoConsultaSaldo::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // The browser's company row is used while its query is open and has a row; otherwise the
    // selected company stands in, so no field is read from a closed or empty query.
    const QVariant empresa = navegador_->Q_Empresa.active() && !navegador_->Q_Empresa.isEmpty()
                                 ? navegador_->Q_Empresa.fieldByName("CODIGO_EMPRESA").value()
                                 : QVariant(navegador_->EmpresaSelecionada());
    // Without a usable parameter the filter becomes an empty text, which matches neither mode
    // below.
    vFiltro_digitacao_pedido =
        db::Query::scalar(QStringLiteral("SELECT FILTRO_DIGITACAO_PEDIDO FROM ZELTA_VEN.PARAMETROS "
                                         " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                          {{QStringLiteral("CODIGO_EMPRESA"), empresa}}, QVariant(), DataBaseName())
            .toString();
    // Midnight of the browser's day. The queries truncate both sides of the comparison, so a time
    // part would not change which rows match.
    const QDateTime dia(navegador_->Data->date(), QTime(0, 0));
    db::Query* q = nullptr;
    if (vFiltro_digitacao_pedido == u"R") {
        q = &Q_ConsultaEstoqueR;
        DBGrid1->setDataSource(&DS_ConsultaEstoqueR);
        // The query may still be open from an earlier show: it is closed before its parameters
        // change and opened once they are all set.
        q->close();
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        q->paramByName(QStringLiteral("DATA")).setAsDateTime(dia);
        // Bound as a number to be compared with SEQUENCIAL_REGIAO_VENDA; text that is not a number
        // becomes 0.
        q->paramByName(QStringLiteral("REGIAO_VENDA")).setAsFloat(navegador_->RegVenda().toDouble());
    } else if (vFiltro_digitacao_pedido == u"E") {
        q = &Q_ConsultaEstoqueE;
        DBGrid1->setDataSource(&DS_ConsultaEstoqueE);
        q->close();
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        q->paramByName(QStringLiteral("DATA")).setAsDateTime(dia);
        // The code is compared for equality, so blanks around it are taken off first.
        q->paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setValue(navegador_->EqpVenda().trimmed());
    }
    // A filter other than R or E opens nothing and does not reach the column set-up.
    if (!q) return;
    q->open();
    // The columns are built at the first open and kept for later shows, even when the mode
    // changes, since both queries deliver these four fields.
    if (DBGrid1->columnCount() == 0) {
        DBGrid1->addColumn(QStringLiteral("DBGrid1Produto"), QStringLiteral("DESCRICAO_PRODUTO"),
                           QStringLiteral("Descrição Produto"), 320);
        DBGrid1->addColumn(QStringLiteral("DBGrid1Alocado"), QStringLiteral("ESTOQUE"), QStringLiteral("Alocado "),
                           100);
        DBGrid1->addColumn(QStringLiteral("DBGrid1Vendidos"), QStringLiteral("VENDIDOS"), QStringLiteral("Vendidos"),
                           100);
        ui::GridColumn* saldo = DBGrid1->addColumn(QStringLiteral("DBGrid1Saldo"), QStringLiteral("DISPONIVEL"),
                                                   QStringLiteral("Saldo p/ Venda"), 110);
        // The balance is the column the clerk reads: tinted.
        DBGrid1->onDrawCell = [saldo](ui::GridCell& cell) {
            // A selected cell keeps its own background, so the selection stays visible in this
            // column too.
            if (cell.column == saldo && !cell.selected) cell.background = QColor(255, 255, 210);
        };
    }
}

// Called once for each report from the constructor, before any rows exist. What depends on the
// data is therefore left to callbacks and fields that are read at printing time.
void TF_DigitacaoPedidoConsultaSaldo::montaRelatorio(print::Report& r, const char* rotulo, const char* campo) {
    r.title = QStringLiteral("Saldo Estoque");
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    const double w = r.bandWidth();
    r.pageHeader.height = 96;
    // Empty for now: the beforePrint handler at the end finds the image by this name and fills it.
    r.pageHeader.addImage(QStringLiteral("ppImageLogo"), QRectF(0, 0, 90, 45), QImage());
    r.pageHeader.addLabel(QStringLiteral("ppLabelTitulo"), QRectF(100, 4, w - 100, 20), QStringLiteral("Saldo Estoque"))
        .font = QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    r.pageHeader.addLabel(QStringLiteral("ppLabelFiltro"), QRectF(100, 32, 100, 14), QString::fromUtf8(rotulo));
    // The query is limited to one region or one team code, so its first row speaks for the whole
    // report. The field name is captured as a QString of its own, and without rows the place stays
    // blank.
    r.pageHeader.addExpression(QStringLiteral("ppDBTextFiltro"), QRectF(200, 32, w - 330, 14),
                               [campo = QString::fromLatin1(campo)](const print::ReportContext& c) {
                                   return c.data && c.data->rowCount() > 0 ? c.data->text(0, campo) : QString();
                               });
    r.pageHeader.addLabel(QStringLiteral("ppLabelData"), QRectF(w - 125, 32, 35, 14), QStringLiteral("Data:"));
    r.pageHeader.addExpression(
        QStringLiteral("ppDBTextData"), QRectF(w - 90, 32, 90, 14), [](const print::ReportContext& c) {
            return c.data && c.data->rowCount() > 0 ? c.data->text(0, QStringLiteral("DATA")) : QString();
        });
    // The three amounts take the right-hand 300 units and the product gets the rest. With w = 750
    // the product runs from 0 to 450, Alocado from 450 to 540, Vendido from 540 to 630 and the
    // balance from 630 to 750.
    const struct {
        const char* titulo;
        const char* campo;
        double x, largura;
    } colunas[] = {{"Produto", "DESCRICAO_PRODUTO", 0, w - 300},
                   {"Alocado", "ESTOQUE", w - 300, 90},
                   {"Vendido", "VENDIDOS", w - 210, 90},
                   {"Saldo para Venda", "DISPONIVEL", w - 120, 120}};
    r.detail.height = 14;
    // The line's background, grey and white in turn.
    r.detail.addBox(QStringLiteral("ppShapeFaixa"), QRectF(0, 0, w, 14), 0).fill = kFaixa;
    for (const auto& c : colunas) {
        const bool numero = QLatin1String(c.campo) != QLatin1String("DESCRICAO_PRODUTO");
        r.pageHeader
            .addLabel(QStringLiteral("ppLabel") + QString::fromLatin1(c.campo), QRectF(c.x, 76, c.largura, 14),
                      QString::fromUtf8(c.titulo))
            .alignment = (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        r.detail
            .addField(QStringLiteral("ppDBText") + QString::fromLatin1(c.campo), QRectF(c.x, 0, c.largura, 14),
                      QString::fromLatin1(c.campo))
            .alignment = (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    }
    // Finds the box by the name it was added with, so the two names must agree. Even rows turn
    // grey and odd ones white: row 2 is grey, row 3 white.
    r.detail.beforePrint = [](print::Band& banda, const print::ReportContext& c) {
        if (print::ReportItem* faixa = banda.item(QStringLiteral("ppShapeFaixa")))
            faixa->fill = c.row % 2 == 0 ? kFaixa : QColor(Qt::white);
    };
    r.pageHeader.addLine(QStringLiteral("ppLineCabecalho"), QPointF(0, 92), QPointF(w, 92));
    r.pageFooter.height = 20;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), QPointF(0, 1), QPointF(w, 1));
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), QRectF(0, 4, 190, 14),
                          QStringLiteral("Zelta - Sistemas Corporativos - RB"));
    r.pageFooter.addSysData(QStringLiteral("ppSystemVariableEmissao"), QRectF(195, 4, 150, 14),
                            print::SysVar::PrintDate, QStringLiteral("Emissão: "));
    r.pageFooter.addSysData(QStringLiteral("ppSystemVariablePagina"), QRectF(350, 4, 70, 14), print::SysVar::PageNumber,
                            QStringLiteral("Pag.: "));
    // With rows the name is the database user the query returned; an empty report falls back to
    // the current user.
    r.pageFooter.addExpression(
        QStringLiteral("ppDBTextUsuario"), QRectF(w - 150, 4, 150, 14), [](const print::ReportContext& c) {
            return QStringLiteral("Usuário: ") +
                   (c.data && c.data->rowCount() > 0 ? c.data->text(0, QStringLiteral("USUARIO")) : UsuarioAtual());
        });
    // The logo is read once per report while the window lives; a missing one leaves its place empty.
    r.beforePrint = [](print::Report& rep) {
        print::ReportItem* logo = rep.pageHeader.item(QStringLiteral("ppImageLogo"));
        // The tag is set before the load, so a logo that failed once is not tried again at the
        // next preview.
        if (!logo || !logo->visible || logo->tag) return;
        logo->tag = 1;
        try {
            logo->image = LogotipoEmpresa();
        } catch (const std::exception&) {
            logo->image = QImage();
        }
    };
}

// Prints the query that FormShow opened; with no mode chosen or the query closed, the click does
// nothing.
void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click() {
    db::Query* q = vFiltro_digitacao_pedido == u"R"   ? &Q_ConsultaEstoqueR
                   : vFiltro_digitacao_pedido == u"E" ? &Q_ConsultaEstoqueE
                                                      : nullptr;
    if (!q || !q->active()) return;
    print::Report& r = q == &Q_ConsultaEstoqueR ? RB_RelatorioR : RB_RelatorioE;
    // The report keeps a plain pointer, so the window owns the pipeline in dados_ and it outlives
    // this call. A new preview replaces, and so frees, the one before.
    dados_ = std::make_unique<print::DataSetPipeline>(*q);
    r.data = dados_.get();
    TF_Preview(this).Execute(r);
}

} // namespace zelta
