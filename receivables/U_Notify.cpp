// The notification service: notices queued for the mailer.
#include "receivables/U_Notify.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace zelta {

void TEntidade::adicionarTag(const QString& tag, const QVariant& valor) {
    const QString texto = valor.isNull() ? QString() : valor.toString();
    for (auto& [nome, atual] : tags_)
        if (nome == tag) {
            atual = texto;
            return;
        }
    tags_.append({tag, texto});
}

QString TEntidade::aplica(QString texto) const {
    for (const auto& [nome, valor] : tags_) texto.replace(nome, valor);
    return texto;
}

TF_Notify::TF_Notify(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("F_Notify")); }

QString TF_Notify::getTamanhoArquivoFormatado(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    if (!arquivo.exists()) return QString();
    return QLocale(QLocale::Portuguese, QLocale::Brazil).formattedDataSize(arquivo.size(), 1, QLocale::DataSizeTraditionalFormat);
}

namespace {

// Queues one notice and its files; the text of the failure names its step.
void insereNotificacao(TNotificacoes& n) {
    QStringList nomes;
    for (const auto& [nome, anexo] : n.ListaAnexos) nomes << anexo.nomeArquivo.toString();
    TEntidade tags = n.Entidade;
    tags.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), nomes.join(QStringLiteral("; ")));

    QVariant id;
    try {
        id = db::Query::scalar(QStringLiteral("SELECT ZELTA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"));
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral(
            "INSERT INTO ZELTA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, TIPO, REMETENTE, DESTINATARIO, "
            "ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) VALUES (:ID, :PROCESSO, 'E', :REMETENTE, "
            ":DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :EMPRESA)"));
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.paramByName(QStringLiteral("PROCESSO")).setValue(n.idProcesso);
        q.paramByName(QStringLiteral("REMETENTE")).setValue(n.remetente);
        q.paramByName(QStringLiteral("DESTINATARIO")).setValue(n.destinatario);
        q.paramByName(QStringLiteral("ASSUNTO")).setValue(tags.aplica(n.assunto.toString()));
        q.paramByName(QStringLiteral("MENSAGEM")).setValue(tags.aplica(n.mensagem.toString()));
        q.paramByName(QStringLiteral("TABELA")).setValue(n.tabela);
        q.paramByName(QStringLiteral("CHAVE")).setValue(n.chave.toString());
        q.paramByName(QStringLiteral("EMPRESA")).setValue(n.codigoEmpresa);
        q.execSql();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao gerar Notificação. Erro: ") + ui::exceptionMessage(e));
    }
    for (const auto& [nome, anexo] : n.ListaAnexos) {
        try {
            QFile arquivo(anexo.caminhoArquivo.toString());
            if (!arquivo.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + arquivo.fileName() + u'.');
            db::Query q(DataBaseName());
            q.sql().setText(QStringLiteral(
                "INSERT INTO ZELTA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, NOME_ARQUIVO, "
                "TAMANHO_ARQUIVO, ARQUIVO) VALUES (ZELTA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :NOME, :TAMANHO, :ARQUIVO)"));
            q.paramByName(QStringLiteral("ID")).setValue(id);
            q.paramByName(QStringLiteral("NOME")).setValue(anexo.nomeArquivo);
            q.paramByName(QStringLiteral("TAMANHO")).setValue(anexo.tamanhoArquivo);
            q.paramByName(QStringLiteral("ARQUIVO")).setAsBlob(arquivo.readAll());
            q.execSql();
        } catch (const std::exception& e) {
            throw Exception(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + ui::exceptionMessage(e));
        }
    }
}

} // namespace

bool TF_Notify::notificar(const QList<QPair<QString, TNotificacoes*>>& pListaNotificacoes) {
    db::Query base(DataBaseName());
    try {
        // All the list or nothing: a notice queued without its attachment would go out incomplete.
        db::Transaction transacao(base.database());
        for (const auto& [chave, notificacao] : pListaNotificacoes) insereNotificacao(*notificacao);
        transacao.commit();
        return true;
    } catch (const Exception& e) {
        ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtError, ui::mbOK);
        return false;
    }
}

} // namespace zelta
