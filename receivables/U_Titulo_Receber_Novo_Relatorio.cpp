// The receivables browse: the approval report of one title, kept as its attachment.
#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/print/Document.h"
#include "platform/print/Outputs.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "frame/U_Preview.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QTemporaryFile>

namespace zelta {

namespace {

const char* const kSqlRelatorio =
    "SELECT T.NUMERO_TITULO, T.VALOR, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.SITUACAO_APROVACAO, T.OBSERVACAO, "
    "T.USUARIO_CRIACAO, E.RAZAO_SOCIAL EMPRESA, C.RAZAO_SOCIAL CLIENTE, C.CGC "
    "FROM ZELTA_FIN.TITULO_RECEBER T LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
    "LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE";

QString data(const db::Field& f) {
    return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// One page: the title's identity, amounts and situation, as the approver reads it.
print::Document MontaRelatorio(const db::Query& t, const QDate& dia) {
    print::Document doc;
    doc.setTitle(QStringLiteral("Aprovação de Título a Receber"));
    print::Page pagina;
    double y = print::mmToPoints(15);
    auto linha = [&](const QString& texto, int tamanho = 10, bool negrito = false) {
        print::Item item;
        item.rect = QRectF(print::mmToPoints(15), y, print::kA4WidthPt - print::mmToPoints(30), tamanho * 1.6);
        item.text = texto;
        item.font = QFont(QStringLiteral("Helvetica"), tamanho, negrito ? QFont::Bold : QFont::Normal);
        item.name = QStringLiteral("Linha%1").arg(pagina.items().size() + 1);
        pagina.add(item);
        y += tamanho * 1.8;
    };
    auto campo = [&](const char* nome) -> const db::Field& { return t.fieldByName(nome); };
    linha(QStringLiteral("Aprovação de Título a Receber"), 14, true);
    linha(campo("EMPRESA").asString());
    linha(QStringLiteral("Emitido em ") + dia.toString(QStringLiteral("dd/MM/yyyy")));
    y += 10;
    linha(QStringLiteral("Título: ") + campo("NUMERO_TITULO").asString());
    linha(QStringLiteral("Cliente: ") + campo("CLIENTE").asString() + QStringLiteral(" - ") + campo("CGC").asString());
    linha(QStringLiteral("Valor: ") + core::formatFloat(QStringLiteral("##,###,##0.00"), campo("VALOR").asDecimal()));
    linha(QStringLiteral("Emissão: ") + data(campo("DATA_EMISSAO")) + QStringLiteral("    Vencimento: ") +
          data(campo("DATA_VENCIMENTO")));
    linha(QStringLiteral("Digitado por: ") + campo("USUARIO_CRIACAO").asString());
    linha(QStringLiteral("Situação: Aguardando Aprovação"));
    if (!campo("OBSERVACAO").isNull()) linha(QStringLiteral("Observação: ") + campo("OBSERVACAO").asString());
    doc.addPage(std::move(pagina));
    return doc;
}

} // namespace

void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, const QDate& Data, const QVariant& Chave) {
    db::Query t(DataBaseName(), QStringLiteral("Q_RelatorioAprovacao"));
    t.open(QString::fromLatin1(kSqlRelatorio), {{QStringLiteral("CHAVE"), Chave}});
    if (t.isEmpty()) throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(Chave.toString()));
    const print::Document doc = MontaRelatorio(t, Data);
    if (GeraArquivo != 1) return;
    QByteArray pdf;
    {
        QTemporaryFile arquivo;
        if (!arquivo.open())
            throw Exception(QStringLiteral("Não foi possível criar o arquivo do relatório de aprovação."));
        print::writePdf(doc, arquivo);
        arquivo.seek(0);
        pdf = arquivo.readAll();
    }
    if (pdf.isEmpty()) throw Exception(QStringLiteral("O relatório de aprovação não foi gerado."));
    const QString nome =
        QStringLiteral("Aprovacao_Titulo_%1_%2.pdf").arg(Chave.toString(), Data.toString(QStringLiteral("yyyyMMdd")));
    ExecutaNaTransacao(t.database(), [&] {
        db::Query q(DataBaseName(), QStringLiteral("Q_Anexo"));
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_FIN.TITULO_RECEBER_ANEXO SET RELATORIO_APROVACAO = :RELATORIO, "
            "DATA_CRIACAO = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE AND NOME_RELATORIO = :NOME"));
        q.paramByName(QStringLiteral("RELATORIO")).setValue(pdf);
        q.paramByName(QStringLiteral("CHAVE")).setValue(Chave);
        q.paramByName(QStringLiteral("NOME")).setValue(nome);
        q.execSql();
        if (q.rowsAffected() > 0) return;
        q.sql().setText(
            QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, "
                           "SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, "
                           "RELATORIO_APROVACAO, DATA_CRIACAO) VALUES (ZELTA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, "
                           ":CHAVE, :NOME, :RELATORIO, SYSDATE)"));
        q.paramByName(QStringLiteral("RELATORIO")).setValue(pdf);
        q.paramByName(QStringLiteral("CHAVE")).setValue(Chave);
        q.paramByName(QStringLiteral("NOME")).setValue(nome);
        q.execSql();
    });
}

namespace {

struct ColunaListagem {
    const char* titulo;
    const char* campo;
    double x, largura;
    bool valor;
};
const ColunaListagem kColunasListagem[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 24, false},
    {"Chave", "CHAVE", 24, 40, false},
    {"Esp.", "CODIGO_ESPECIE", 66, 26, false},
    {"Número", "NUMERO_TITULO", 94, 58, false},
    {"Favorecido", "DESCRICAO_TITULO", 154, 140, false},
    {"Emissão", "DATA_EMISSAO", 296, 46, false},
    {"Vencimento", "DATA_VENCIMENTO", 344, 48, false},
    {"Vr. Original", "VALOR", 394, 58, true},
    {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 454, 58, true},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 514, 58, true},
};

QString caixa(const QCheckBox* c) {
    return (c->isChecked() ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + c->text();
}

} // namespace

void TF_Titulo_Receber_Novo::MontaListagem(print::Report& r) {
    using print::ReportItem;
    r.title = QStringLiteral("Listagem de Títulos a Receber");
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.printDate = QDateTime::currentDateTime();
    const QFont normal(QStringLiteral("DejaVu Sans"), 7);
    QFont negrito = normal;
    negrito.setBold(true);
    const QString mascara = QStringLiteral("##,##0.00");
    r.pageHeader.height = 64;
    r.pageHeader.addLabel(QStringLiteral("Titulo"), QRectF(0, 0, 400, 18), r.title).font =
        QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    const QCheckBox* caixas[] = {CheckBox1, CheckBox2, CheckBox3};
    for (int i = 0; i < 3; ++i)
        r.pageHeader.addLabel(QStringLiteral("Caixa%1").arg(i + 1), QRectF(i * 80, 22, 78, 12), caixa(caixas[i])).font =
            normal;
    r.pageHeader
        .addLabel(QStringLiteral("Empresa"), QRectF(250, 22, 300, 12),
                  QStringLiteral("Empresa: ") + DBLookupComboBox1->currentText())
        .font = normal;
    for (const ColunaListagem& c : kColunasListagem) {
        ReportItem& t = r.pageHeader.addLabel(QStringLiteral("T_%1").arg(QString::fromLatin1(c.campo)),
                                              QRectF(c.x, 48, c.largura, 12), QString::fromUtf8(c.titulo));
        t.font = negrito;
        if (c.valor) t.alignment = Qt::AlignRight | Qt::AlignTop;
    }
    r.pageHeader.addLine(QStringLiteral("Linha"), QPointF(0, 62), QPointF(r.bandWidth(), 62));
    r.detail.height = 11;
    for (const ColunaListagem& c : kColunasListagem) {
        const QString campo = QString::fromLatin1(c.campo);
        ReportItem& item = c.valor
                               ? r.detail.addExpression(campo, QRectF(c.x, 0, c.largura, 11),
                                                        [campo, mascara](const print::ReportContext& ctx) {
                                                            return core::formatFloat(
                                                                mascara, core::Decimal::fromVariant(ctx.value(campo)));
                                                        })
                               : r.detail.addField(campo, QRectF(c.x, 0, c.largura, 11), campo);
        item.font = normal;
        if (c.valor) item.alignment = Qt::AlignRight | Qt::AlignTop;
    }
    r.summary.height = 16;
    r.summary.addLabel(QStringLiteral("Total"), QRectF(330, 3, 60, 11), QStringLiteral("Total")).font = negrito;
    for (const ColunaListagem& c : kColunasListagem) {
        if (!c.valor) continue;
        core::Decimal soma;
        for (int linha = 0; linha < Q_Titulo_Receber.rowCount(); ++linha)
            soma += Q_Titulo_Receber.atRow(linha, [&] {
                const db::Field& f = Q_Titulo_Receber.fieldByName(c.campo);
                return f.isNull() ? core::Decimal() : f.asDecimal();
            });
        ReportItem& t = r.summary.addLabel(QStringLiteral("S_%1").arg(QString::fromLatin1(c.campo)),
                                           QRectF(c.x, 3, c.largura, 11), core::formatFloat(mascara, soma));
        t.font = negrito;
        t.alignment = Qt::AlignRight | Qt::AlignTop;
    }
    r.pageFooter.height = 16;
    r.pageFooter.addLine(QStringLiteral("LinhaRodape"), QPointF(0, 1), QPointF(r.bandWidth(), 1));
    r.pageFooter
        .addLabel(QStringLiteral("Sistema"), QRectF(0, 3, 150, 11), QStringLiteral("ZELTA - Sistemas Corporativos"))
        .font = normal;
    r.pageFooter
        .addLabel(QStringLiteral("Emissao"), QRectF(160, 3, 140, 11),
                  QStringLiteral("Emissão: ") + r.printDate.toString(QStringLiteral("MM/dd/yyyy H:mm:ss")))
        .font = normal;
    r.pageFooter
        .addSysData(QStringLiteral("Pagina"), QRectF(310, 3, 100, 11), print::SysVar::PageNofM,
                    QStringLiteral("Página "))
        .font = normal;
    r.pageFooter.addLabel(QStringLiteral("Usuario"), QRectF(420, 3, 150, 11), UsuarioAtual().trimmed()).font = normal;
}

void TF_Titulo_Receber_Novo::B_PrintClick(QObject* sender) {
    // The base form's grid listing is not this window's: the listing below is.
    if (sender != B_Print) return;
    db::Query& q = Q_Titulo_Receber;
    if (!q.active()) return;
    q.disableControls();
    const auto volta = qScopeGuard([&q] { q.enableControls(); });
    if (!OrdenacaoCxGrid.isEmpty()) {
        q.close();
        q.open();
    }
    print::DataSetPipeline dados(q);
    print::Report relatorio;
    MontaListagem(relatorio);
    relatorio.data = &dados;
    TF_Preview(this).Execute(relatorio);
}

} // namespace zelta
