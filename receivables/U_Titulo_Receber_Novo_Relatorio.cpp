// The receivables browse: the approval report of one title, kept as its attachment.
#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/print/Document.h"
#include "platform/print/Outputs.h"
#include "receivables/U_Titulo_Receber_Novo.h"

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

} // namespace zelta
